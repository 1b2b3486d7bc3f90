<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Orvane::RibbonBar</name>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation>Symbolleiste für den Schnellzugriff anpassen...</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation>Symbolleiste für den Schnellzugriff anpassen</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation>Symbolleiste für den Schnellzugriff unter dem Menüband anzeigen</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation>Symbolleiste für den Schnellzugriff über dem Menüband anzeigen</translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation>Menüband anpassen...</translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation>Menüband minimieren</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Simplified Ribbon</source>
        <translation>Vereinfachtes Menüband</translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation>Vereinfachtes Menüband ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation>Zuletzt verwendete Dokumente</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation>&lt;Trennlinie&gt;</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>Neue Registerkarte</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button 'Create group'.</source>
        <translation>Befehle können nur benutzerdefinierten Gruppen hinzugefügt werden. Um eine Gruppe zu erstellen, wählen Sie eine Registerkarte in der Liste und klicken Sie auf 'Gruppe erstellen'.</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation>Hilfe erhalten zu</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Suggested Actions</source>
        <translation>Vorgeschlagene Aktionen</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Element %1</translation>
    </message>
</context>
</TS>
