<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Orvane::RibbonBar</name>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation>Personnaliser la barre d'outils Accès rapide...</translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation>Personnaliser la barre d'outils Accès rapide</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation>Afficher la barre d'outils Accès rapide sous le ruban</translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation>Afficher la barre d'outils Accès rapide au-dessus du ruban</translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation>Personnaliser le ruban...</translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation>Réduire le ruban</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Simplified Ribbon</source>
        <translation>Ruban simplifié</translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation>Activer ou désactiver le ruban simplifié</translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation>Documents récents</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation>&lt;Séparateur&gt;</translation>
    </message>
    <message>
        <source>New Page</source>
        <translation>Nouvel onglet</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Nouveau groupe</translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button 'Create group'.</source>
        <translation>Les commandes ne peuvent être ajoutées qu'à des groupes personnalisés. Pour créer un groupe, choisissez un onglet dans la liste et cliquez sur 'Créer un groupe'.</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation>Obtenir de l'aide sur</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Suggested Actions</source>
        <translation>Actions suggérées</translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation>Élément %1</translation>
    </message>
</context>
</TS>
