<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>Orvane::RibbonBar</name>
    <message>
        <source>Customize Quick Access Toolbar...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize Quick Access Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Below the Ribbon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Quick Access Toolbar Above the Ribbon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize the Ribbon...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize the Ribbon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simplified Ribbon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn on/off Ribbon Simplified Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Separator&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One should add commands to custom groups. To create a group, choose page in list and press button 'Create group'.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get help with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggested Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RibbonBarCustomizePage</name>
    <message>
        <source>Customize Ribbon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize the Ribbon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Choose commands from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize the Ri&amp;bbon:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ne&amp;w Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rena&amp;me...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customizations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RibbonQuickAccessBarCustomizePage</name>
    <message>
        <source>Quick Access Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize the Quick Access Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Choose commands from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ommands:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;how Quick Access Toolbar below the Ribbon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re&amp;set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RibbonRenameDialog</name>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Display Name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
