<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Orvane::GridBase</name>
    <message>
        <source>Columns</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Bands</source>
        <translation>Bandes</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Champs</translation>
    </message>
    <message>
        <source>Field Chooser</source>
        <translation>Sélecteur de champs</translation>
    </message>
    <message>
        <source>Columns quick customization...</source>
        <translation>Personnalisation rapide des colonnes...</translation>
    </message>
    <message>
        <source>Bands quick customization...</source>
        <translation>Personnalisation rapide des bandes...</translation>
    </message>
    <message>
        <source>Filter Menu</source>
        <translation>Menu du filtre</translation>
    </message>
    <message>
        <source>Hide This Column</source>
        <translation>Masquer cette colonne</translation>
    </message>
    <message>
        <source>Group Footers</source>
        <translation>Pieds de groupe</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Supprimer la ligne</translation>
    </message>
    <message>
        <source>Drag and drop columns here to customize layout</source>
        <translation>Glissez des colonnes ici pour personnaliser la disposition</translation>
    </message>
    <message>
        <source>Drag and drop bands here to customize layout</source>
        <translation>Glissez des bandes ici pour personnaliser la disposition</translation>
    </message>
    <message>
        <source>Click here to add a new row</source>
        <translation>Cliquez ici pour ajouter une ligne</translation>
    </message>
    <message>
        <source>Drag a column header here to group by that column</source>
        <translation>Glissez un en-tête de colonne ici pour grouper par cette colonne</translation>
    </message>
    <message>
        <source>The grid is not configured to show data.</source>
        <translation>La grille n&apos;est pas configurée pour afficher des données.</translation>
    </message>
    <message>
        <source>Validation Error</source>
        <translation>Erreur de validation</translation>
    </message>
    <message>
        <source>Data Error</source>
        <translation>Erreur de données</translation>
    </message>
    <message>
        <source>Can&apos;t set value to model.</source>
        <translation>Impossible d&apos;écrire la valeur dans le modèle.</translation>
    </message>
    <message>
        <source>Can&apos;t add new row to the model. Data provider is invalid.</source>
        <translation>Impossible d&apos;ajouter une ligne au modèle. La source de données n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Can&apos;t add new row to the model. The row is not visible.</source>
        <translation>Impossible d&apos;ajouter une ligne au modèle. La ligne n&apos;est pas visible.</translation>
    </message>
    <message>
        <source>Can&apos;t submit row data to model.</source>
        <translation>Impossible de soumettre les données de la ligne au modèle.</translation>
    </message>
    <message>
        <source>Can&apos;t remove row.</source>
        <translation>Impossible de supprimer la ligne.</translation>
    </message>
    <message>
        <source>Qt-delegate is not configured properly.</source>
        <translation>Le délégué Qt n&apos;est pas configuré correctement.</translation>
    </message>
    <message>
        <source>Filter is Empty</source>
        <translation>Le filtre est vide</translation>
    </message>
    <message>
        <source>Set Filter by Value</source>
        <translation>Filtrer par valeur</translation>
    </message>
    <message>
        <source>Blanks</source>
        <translation>Vides</translation>
    </message>
    <message>
        <source>No blanks</source>
        <translation>Non vides</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Unselect All</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personnalisé...</translation>
    </message>
    <message>
        <source>Custom Filter</source>
        <translation>Filtre personnalisé</translation>
    </message>
    <message>
        <source>Filter Editor</source>
        <translation>Éditeur de filtre</translation>
    </message>
    <message>
        <source>Filter History</source>
        <translation>Historique des filtres</translation>
    </message>
    <message>
        <source>Quantity %1  &lt;b&gt;Filtered %2&lt;/b&gt;   Conditions %3   </source>
        <translation>Quantité %1  &lt;b&gt;Filtrés %2&lt;/b&gt;   Conditions %3   </translation>
    </message>
    <message>
        <source>Column Menu</source>
        <translation>Menu de colonne</translation>
    </message>
    <message>
        <source>PREVIEW</source>
        <translation>APERÇU</translation>
    </message>
    <message>
        <source>Fixed At Left</source>
        <translation>Fixée à gauche</translation>
    </message>
    <message>
        <source>Fixed At Right</source>
        <translation>Fixée à droite</translation>
    </message>
    <message>
        <source>Fixed At Top</source>
        <translation>Fixée en haut</translation>
    </message>
    <message>
        <source>Fixed At Bottom</source>
        <translation>Fixée en bas</translation>
    </message>
    <message>
        <source>true</source>
        <translation>vrai</translation>
    </message>
    <message>
        <source>false</source>
        <translation>faux</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Find Back</source>
        <translation>Rechercher en arrière</translation>
    </message>
    <message>
        <source>Find Forward</source>
        <translation>Rechercher en avant</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Match Case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>Match Case for Text</source>
        <translation>Respecter la casse du texte</translation>
    </message>
    <message>
        <source>Filtering by Matches</source>
        <translation>Filtrer par correspondances</translation>
    </message>
    <message>
        <source>Type here to find a text</source>
        <translation>Tapez ici le texte à rechercher</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>A&amp;djust Size</source>
        <translation>A&amp;juster la taille</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>Taille ré&amp;elle</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>Filter Editor...</source>
        <translation>Éditeur de filtre...</translation>
    </message>
    <message>
        <source>Show Find Panel</source>
        <translation>Afficher le panneau de recherche</translation>
    </message>
    <message>
        <source>Best Fit</source>
        <translation>Ajustement optimal</translation>
    </message>
    <message>
        <source>Footer</source>
        <translation>Pied de page</translation>
    </message>
    <message>
        <source>Sort Ascending</source>
        <translation>Tri croissant</translation>
    </message>
    <message>
        <source>Sort Descending</source>
        <translation>Tri décroissant</translation>
    </message>
    <message>
        <source>Clear Sorting</source>
        <translation>Effacer le tri</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Tout développer</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Tout réduire</translation>
    </message>
    <message>
        <source>Group By This Column</source>
        <translation>Grouper par cette colonne</translation>
    </message>
    <message>
        <source>Group By Box</source>
        <translation>Zone de groupement</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Alignement</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Somme</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>SUM</source>
        <translation>SOMME</translation>
    </message>
    <message>
        <source>MIN</source>
        <translation>MIN</translation>
    </message>
    <message>
        <source>MAX</source>
        <translation>MAX</translation>
    </message>
    <message>
        <source>AVG</source>
        <translation>MOY</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>Cellule</translation>
    </message>
    <message>
        <source>Cells</source>
        <translation>Cellules</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Equal</source>
        <translation>Égal</translation>
    </message>
    <message>
        <source>Not Equal</source>
        <translation>Différent</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Inférieur</translation>
    </message>
    <message>
        <source>Less or Equal</source>
        <translation>Inférieur ou égal</translation>
    </message>
    <message>
        <source>Greater</source>
        <translation>Supérieur</translation>
    </message>
    <message>
        <source>Greater or Equal</source>
        <translation>Supérieur ou égal</translation>
    </message>
    <message>
        <source>Like</source>
        <translation>Comme</translation>
    </message>
    <message>
        <source>Not Like</source>
        <translation>Pas comme</translation>
    </message>
    <message>
        <source>is Blank</source>
        <translation>est vide</translation>
    </message>
    <message>
        <source>is not Blank</source>
        <translation>n&apos;est pas vide</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>Colonne :</translation>
    </message>
    <message>
        <source>Find what:</source>
        <translation>Rechercher :</translation>
    </message>
    <message>
        <source>Search in results</source>
        <translation>Rechercher dans les résultats</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>OU</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>ET</translation>
    </message>
    <message>
        <source>AND NOT</source>
        <translation>ET NON</translation>
    </message>
    <message>
        <source>NOT</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>Add Group</source>
        <translation>Ajouter un groupe</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>Ajouter une condition</translation>
    </message>
    <message>
        <source>Remove Condition</source>
        <translation>Supprimer la condition</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Edit Filter</source>
        <translation>Modifier le filtre</translation>
    </message>
    <message>
        <source>Start Filter Editing...</source>
        <translation>Commencer la modification du filtre...</translation>
    </message>
    <message>
        <source>Panel Auto-Hide</source>
        <translation>Masquage automatique du panneau</translation>
    </message>
    <message>
        <source>Filter is Active</source>
        <translation>Le filtre est actif</translation>
    </message>
    <message>
        <source>Show Filter History...</source>
        <translation>Afficher l&apos;historique des filtres...</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrement</translation>
    </message>
</context>
</TS>
