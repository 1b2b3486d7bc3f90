<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>Orvane::GridBase</name>
    <message>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>Pasma</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Pola</translation>
    </message>
    <message>
        <source>Field Chooser</source>
        <translation>Wybór pól</translation>
    </message>
    <message>
        <source>Columns quick customization...</source>
        <translation>Szybkie dostosowanie kolumn...</translation>
    </message>
    <message>
        <source>Bands quick customization...</source>
        <translation>Szybkie dostosowanie pasm...</translation>
    </message>
    <message>
        <source>Filter Menu</source>
        <translation>Menu filtru</translation>
    </message>
    <message>
        <source>Hide This Column</source>
        <translation>Ukryj tę kolumnę</translation>
    </message>
    <message>
        <source>Group Footers</source>
        <translation>Stopki grup</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Usuń wiersz</translation>
    </message>
    <message>
        <source>Drag and drop columns here to customize layout</source>
        <translation>Przeciągnij tutaj kolumny, aby dostosować układ</translation>
    </message>
    <message>
        <source>Drag and drop bands here to customize layout</source>
        <translation>Przeciągnij tutaj pasma, aby dostosować układ</translation>
    </message>
    <message>
        <source>Click here to add a new row</source>
        <translation>Kliknij tutaj, aby dodać nowy wiersz</translation>
    </message>
    <message>
        <source>Drag a column header here to group by that column</source>
        <translation>Przeciągnij tutaj nagłówek kolumny, aby grupować według tej kolumny</translation>
    </message>
    <message>
        <source>The grid is not configured to show data.</source>
        <translation>Siatka nie jest skonfigurowana do wyświetlania danych.</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Błąd walidacji</translation>
    </message>
    <message>
        <source>Data Error</source>
        <translation>Błąd danych</translation>
    </message>
    <message>
        <source>Can&apos;t set value to model.</source>
        <translation>Nie można zapisać wartości w modelu.</translation>
    </message>
    <message>
        <source>Can&apos;t add new row to the model. Data provider is invalid.</source>
        <translation>Nie można dodać nowego wiersza do modelu. Źródło danych jest nieprawidłowe.</translation>
    </message>
    <message>
        <source>Can&apos;t add new row to the model. The row is not visible.</source>
        <translation>Nie można dodać nowego wiersza do modelu. Wiersz nie jest widoczny.</translation>
    </message>
    <message>
        <source>Can&apos;t submit row data to model.</source>
        <translation>Nie można przesłać danych wiersza do modelu.</translation>
    </message>
    <message>
        <source>Can&apos;t remove row.</source>
        <translation>Nie można usunąć wiersza.</translation>
    </message>
    <message>
        <source>Qt-delegate is not configured properly.</source>
        <translation>Delegat Qt nie jest poprawnie skonfigurowany.</translation>
    </message>
    <message>
        <source>Filter is Empty</source>
        <translation>Filtr jest pusty</translation>
    </message>
    <message>
        <source>Set Filter by Value</source>
        <translation>Filtruj według wartości</translation>
    </message>
    <message>
        <source>Blanks</source>
        <translation>Puste</translation>
    </message>
    <message>
        <source>No blanks</source>
        <translation>Niepuste</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Zaznacz wszystko</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>Odznacz wszystko</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Niestandardowy...</translation>
    </message>
    <message>
        <source>Custom Filter</source>
        <translation>Filtr niestandardowy</translation>
    </message>
    <message>
        <source>Filter Editor</source>
        <translation>Edytor filtru</translation>
    </message>
    <message>
        <source>Filter History</source>
        <translation>Historia filtrów</translation>
    </message>
    <message>
        <source>Quantity %1  &lt;b&gt;Filtered %2&lt;/b&gt;   Conditions %3   </source>
        <translation>Liczba %1  &lt;b&gt;Przefiltrowano %2&lt;/b&gt;   Warunki %3   </translation>
    </message>
    <message>
        <source>Column Menu</source>
        <translation>Menu kolumny</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>PODGLĄD</translation>
    </message>
    <message>
        <source>Fixed At Left</source>
        <translation>Przypięta do lewej</translation>
    </message>
    <message>
        <source>Fixed At Right</source>
        <translation>Przypięta do prawej</translation>
    </message>
    <message>
        <source>Fixed At Top</source>
        <translation>Przypięta u góry</translation>
    </message>
    <message>
        <source>Fixed At Bottom</source>
        <translation>Przypięta u dołu</translation>
    </message>
    <message>
        <source>true</source>
        <translation>prawda</translation>
    </message>
    <message>
        <source>false</source>
        <translation>fałsz</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Resetuj</translation>
    </message>
    <message>
        <source>Find Back</source>
        <translation>Znajdź poprzedni</translation>
    </message>
    <message>
        <source>Find Forward</source>
        <translation>Znajdź następny</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtr</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Uwzględniaj wielkość liter</translation>
    </message>
    <message>
        <source>Match Case for Text</source>
        <translation>Uwzględniaj wielkość liter w tekście</translation>
    </message>
    <message>
        <source>Filtering by Matches</source>
        <translation>Filtrowanie według dopasowań</translation>
    </message>
    <message>
        <source>Type here to find a text</source>
        <translation>Wpisz tutaj szukany tekst</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Wczytaj</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Wklej</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Powiększ</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Pomniejsz</translation>
    </message>
    <message>
        <source>A&amp;djust Size</source>
        <translation>&amp;Dopasuj rozmiar</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Rzeczywisty rozmiar</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drukuj</translation>
    </message>
    <message>
        <source>Filter Editor...</source>
        <translation>Edytor filtru...</translation>
    </message>
    <message>
        <source>Show Find Panel</source>
        <translation>Pokaż panel wyszukiwania</translation>
    </message>
    <message>
        <source>Best Fit</source>
        <translation>Najlepsze dopasowanie</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Stopka</translation>
    </message>
    <message>
        <source>Sort Ascending</source>
        <translation>Sortuj rosnąco</translation>
    </message>
    <message>
        <source>Sort Descending</source>
        <translation>Sortuj malejąco</translation>
    </message>
    <message>
        <source>Clear Sorting</source>
        <translation>Wyczyść sortowanie</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Rozwiń wszystko</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Zwiń wszystko</translation>
    </message>
    <message>
        <source>Group By This Column</source>
        <translation>Grupuj według tej kolumny</translation>
    </message>
    <message>
        <source>Group By Box</source>
        <translation>Pole grupowania</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Wyrównanie</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Do lewej</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Do prawej</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Do środka</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Suma</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Maks</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Liczba</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Średnia</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>SUM</source>
        <translation>SUMA</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>MIN</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAKS</translation>
    </message>
    <message>
        <source>AVG</source>
        <translation>ŚR</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>Komórka</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Komórki</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Zapisz jako</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Równe</translation>
    </message>
    <message>
        <source>Not Equal</source>
        <translation>Różne</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Mniejsze</translation>
    </message>
    <message>
        <source>Less or Equal</source>
        <translation>Mniejsze lub równe</translation>
    </message>
    <message>
        <source>Greater</source>
        <translation>Większe</translation>
    </message>
    <message>
        <source>Greater or Equal</source>
        <translation>Większe lub równe</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>Podobne</translation>
    </message>
    <message>
        <source>Not Like</source>
        <translation>Niepodobne</translation>
    </message>
    <message>
        <source>is Blank</source>
        <translation>jest puste</translation>
    </message>
    <message>
        <source>is not Blank</source>
        <translation>nie jest puste</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>Kolumna:</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Znajdź:</translation>
    </message>
    <message>
        <source>Search in results</source>
        <translation>Szukaj w wynikach</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>LUB</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>I</translation>
    </message>
    <message>
        <source>AND NOT</source>
        <translation>I NIE</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>NIE</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Dodaj grupę</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>Dodaj warunek</translation>
    </message>
    <message>
        <source>Remove Condition</source>
        <translation>Usuń warunek</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Wyczyść wszystko</translation>
    </message>
    <message>
        <source>Edit Filter</source>
        <translation>Edytuj filtr</translation>
    </message>
    <message>
        <source>Start Filter Editing...</source>
        <translation>Rozpocznij edycję filtru...</translation>
    </message>
    <message>
        <source>Panel Auto-Hide</source>
        <translation>Automatyczne ukrywanie panelu</translation>
    </message>
    <message>
        <source>Filter is Active</source>
        <translation>Filtr jest aktywny</translation>
    </message>
    <message>
        <source>Show Filter History...</source>
        <translation>Pokaż historię filtrów...</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Rekord</translation>
    </message>
</context>
</TS>
