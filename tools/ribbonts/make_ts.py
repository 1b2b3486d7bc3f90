#!/usr/bin/env python3
"""Writes the ribbon library's translation sources ribbon/translations/*.ts.

The table below holds the ribbon's user-visible source texts (context
"Orvane::RibbonBar") and their translations, and FORMS those of the
customize forms in their own contexts. The Italian file carries the texts
without translations. Run from the repository root:

    /usr/bin/python3 tools/ribbonts/make_ts.py
"""
import os
from xml.sax.saxutils import escape

SOURCES = [
    "Customize Quick Access Toolbar...",
    "Customize Quick Access Toolbar",
    "Show Quick Access Toolbar Below the Ribbon",
    "Show Quick Access Toolbar Above the Ribbon",
    "Customize the Ribbon...",
    "Minimize the Ribbon",
    "Options",
    "Simplified Ribbon",
    "Turn on/off Ribbon Simplified Mode",
    "Recent Documents",
    "Untitled",
    "<Separator>",
    "New Page",
    "New Group",
    "One should add commands to custom groups. To create a group, choose page in list and press button 'Create group'.",
    "Search...",
    "Get help with",
    "Help",
    "Actions",
    "Suggested Actions",
    "Item %1",
]

TRANSLATIONS = {
    "de_DE": [
        "Symbolleiste für den Schnellzugriff anpassen...",
        "Symbolleiste für den Schnellzugriff anpassen",
        "Symbolleiste für den Schnellzugriff unter dem Menüband anzeigen",
        "Symbolleiste für den Schnellzugriff über dem Menüband anzeigen",
        "Menüband anpassen...",
        "Menüband minimieren",
        "Optionen",
        "Vereinfachtes Menüband",
        "Vereinfachtes Menüband ein- oder ausschalten",
        "Zuletzt verwendete Dokumente",
        "Unbenannt",
        "<Trennlinie>",
        "Neue Registerkarte",
        "Neue Gruppe",
        "Befehle können nur benutzerdefinierten Gruppen hinzugefügt werden. Um eine Gruppe zu erstellen, wählen Sie eine Registerkarte in der Liste und klicken Sie auf 'Gruppe erstellen'.",
        "Suchen...",
        "Hilfe erhalten zu",
        "Hilfe",
        "Aktionen",
        "Vorgeschlagene Aktionen",
        "Element %1",
    ],
    "fr_FR": [
        "Personnaliser la barre d'outils Accès rapide...",
        "Personnaliser la barre d'outils Accès rapide",
        "Afficher la barre d'outils Accès rapide sous le ruban",
        "Afficher la barre d'outils Accès rapide au-dessus du ruban",
        "Personnaliser le ruban...",
        "Réduire le ruban",
        "Options",
        "Ruban simplifié",
        "Activer ou désactiver le ruban simplifié",
        "Documents récents",
        "Sans titre",
        "<Séparateur>",
        "Nouvel onglet",
        "Nouveau groupe",
        "Les commandes ne peuvent être ajoutées qu'à des groupes personnalisés. Pour créer un groupe, choisissez un onglet dans la liste et cliquez sur 'Créer un groupe'.",
        "Rechercher...",
        "Obtenir de l'aide sur",
        "Aide",
        "Actions",
        "Actions suggérées",
        "Élément %1",
    ],
    "it_IT": None,
    "pl_PL": [
        "Dostosuj pasek narzędzi Szybki dostęp...",
        "Dostosuj pasek narzędzi Szybki dostęp",
        "Pokaż pasek narzędzi Szybki dostęp poniżej wstążki",
        "Pokaż pasek narzędzi Szybki dostęp powyżej wstążki",
        "Dostosuj wstążkę...",
        "Minimalizuj wstążkę",
        "Opcje",
        "Uproszczona wstążka",
        "Włącz lub wyłącz uproszczoną wstążkę",
        "Ostatnie dokumenty",
        "Bez tytułu",
        "<Separator>",
        "Nowa karta",
        "Nowa grupa",
        "Polecenia można dodawać tylko do grup niestandardowych. Aby utworzyć grupę, wybierz kartę z listy i kliknij 'Utwórz grupę'.",
        "Szukaj...",
        "Uzyskaj pomoc dotyczącą",
        "Pomoc",
        "Akcje",
        "Sugerowane akcje",
        "Element %1",
    ],
    "ru_RU": [
        "Настроить панель быстрого доступа...",
        "Настроить панель быстрого доступа",
        "Разместить панель быстрого доступа под лентой",
        "Разместить панель быстрого доступа над лентой",
        "Настроить ленту...",
        "Свернуть ленту",
        "Параметры",
        "Упрощённая лента",
        "Включить или выключить упрощённую ленту",
        "Последние документы",
        "Без имени",
        "<Разделитель>",
        "Новая вкладка",
        "Новая группа",
        "Команды можно добавлять только в настраиваемые группы. Чтобы создать группу, выберите вкладку в списке и нажмите 'Создать группу'.",
        "Поиск...",
        "Получить справку по",
        "Справка",
        "Действия",
        "Рекомендуемые действия",
        "Элемент %1",
    ],
    "zh_CN": [
        "自定义快速访问工具栏...",
        "自定义快速访问工具栏",
        "在功能区下方显示快速访问工具栏",
        "在功能区上方显示快速访问工具栏",
        "自定义功能区...",
        "最小化功能区",
        "选项",
        "简化功能区",
        "打开或关闭简化功能区",
        "最近使用的文档",
        "未命名",
        "<分隔符>",
        "新建选项卡",
        "新建组",
        "只能向自定义组添加命令。要创建组，请在列表中选择选项卡并单击“创建组”。",
        "搜索...",
        "获取帮助",
        "帮助",
        "操作",
        "建议的操作",
        "项目 %1",
    ],
}

FORMS = {
    "RibbonBarCustomizePage": [
        "Customize Ribbon", "Customize the Ribbon", "&Choose commands from:", "&Add", "&Remove",
        "Customize the Ri&bbon:", "Ne&w Tab", "&New Group", "Rena&me...", "Customizations:", "Re&set",
    ],
    "RibbonQuickAccessBarCustomizePage": [
        "Quick Access Toolbar", "Customize the Quick Access Toolbar", "&Choose commands from:", "C&ommands:",
        "S&how Quick Access Toolbar below the Ribbon", "&Add", "&Remove", "Re&set",
    ],
    "RibbonRenameDialog": ["Rename", "&Display Name:"],
}

FORM_TRANSLATIONS = {
    "de_DE": {
        "RibbonBarCustomizePage": [
            "Menüband anpassen", "Das Menüband anpassen", "Befehle &auswählen:", "&Hinzufügen", "&Entfernen",
            "Menü&band anpassen:", "Neue &Registerkarte", "&Neue Gruppe", "&Umbenennen...", "Anpassungen:",
            "&Zurücksetzen",
        ],
        "RibbonQuickAccessBarCustomizePage": [
            "Symbolleiste für den Schnellzugriff", "Symbolleiste für den Schnellzugriff anpassen",
            "Befehle &auswählen:", "Bef&ehle:", "Symbolleiste für den Schnellzugriff unter dem Menüband an&zeigen",
            "&Hinzufügen", "&Entfernen", "&Zurücksetzen",
        ],
        "RibbonRenameDialog": ["Umbenennen", "&Anzeigename:"],
    },
    "fr_FR": {
        "RibbonBarCustomizePage": [
            "Personnaliser le ruban", "Personnaliser le ruban", "&Choisir les commandes dans :", "&Ajouter",
            "&Supprimer", "Personnaliser le ru&ban :", "Nouvel &onglet", "&Nouveau groupe", "Reno&mmer...",
            "Personnalisations :", "&Réinitialiser",
        ],
        "RibbonQuickAccessBarCustomizePage": [
            "Barre d'outils Accès rapide", "Personnaliser la barre d'outils Accès rapide",
            "&Choisir les commandes dans :", "C&ommandes :", "A&fficher la barre d'outils Accès rapide sous le ruban",
            "&Ajouter", "&Supprimer", "&Réinitialiser",
        ],
        "RibbonRenameDialog": ["Renommer", "Nom &d'affichage :"],
    },
    "it_IT": None,
    "pl_PL": {
        "RibbonBarCustomizePage": [
            "Dostosuj wstążkę", "Dostosuj wstążkę", "&Wybierz polecenia z:", "&Dodaj", "&Usuń",
            "Dostosuj wstąż&kę:", "Nowa &karta", "&Nowa grupa", "Zmień &nazwę...", "Dostosowania:", "&Resetuj",
        ],
        "RibbonQuickAccessBarCustomizePage": [
            "Pasek narzędzi Szybki dostęp", "Dostosuj pasek narzędzi Szybki dostęp", "&Wybierz polecenia z:",
            "P&olecenia:", "&Pokaż pasek narzędzi Szybki dostęp poniżej wstążki", "&Dodaj", "&Usuń", "&Resetuj",
        ],
        "RibbonRenameDialog": ["Zmień nazwę", "&Nazwa wyświetlana:"],
    },
    "ru_RU": {
        "RibbonBarCustomizePage": [
            "Настройка ленты", "Настройка ленты", "&Выбрать команды из:", "&Добавить", "&Удалить",
            "Настроить лен&ту:", "Создать в&кладку", "Создать &группу", "Пере&именовать...", "Настройки:", "&Сброс",
        ],
        "RibbonQuickAccessBarCustomizePage": [
            "Панель быстрого доступа", "Настройка панели быстрого доступа", "&Выбрать команды из:", "К&оманды:",
            "&Разместить панель быстрого доступа под лентой", "&Добавить", "&Удалить", "&Сброс",
        ],
        "RibbonRenameDialog": ["Переименование", "&Отображаемое имя:"],
    },
    "zh_CN": {
        "RibbonBarCustomizePage": [
            "自定义功能区", "自定义功能区", "从下列位置选择命令(&C):", "添加(&A)", "删除(&R)", "自定义功能区(&B):",
            "新建选项卡(&W)", "新建组(&N)", "重命名(&M)...", "自定义:", "重置(&S)",
        ],
        "RibbonQuickAccessBarCustomizePage": [
            "快速访问工具栏", "自定义快速访问工具栏", "从下列位置选择命令(&C):", "命令(&O):",
            "在功能区下方显示快速访问工具栏(&H)", "添加(&A)", "删除(&R)", "重置(&S)",
        ],
        "RibbonRenameDialog": ["重命名", "显示名称(&D):"],
    },
}


def context_lines(name, sources, texts):
    lines = ['<context>', '    <name>%s</name>' % name]
    for i, source in enumerate(sources):
        lines.append('    <message>')
        lines.append('        <source>%s</source>' % escape(source))
        if texts is None:
            lines.append('        <translation type="unfinished"></translation>')
        else:
            lines.append('        <translation>%s</translation>' % escape(texts[i]))
        lines.append('    </message>')
    lines.append('</context>')
    return lines


def write(root, language, texts):
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<!DOCTYPE TS>',
             '<TS version="2.1" language="%s">' % language,
             '<context>',
             '    <name>Orvane::RibbonBar</name>']
    for i, source in enumerate(SOURCES):
        lines.append('    <message>')
        lines.append('        <source>%s</source>' % escape(source))
        if texts is None:
            lines.append('        <translation type="unfinished"></translation>')
        else:
            lines.append('        <translation>%s</translation>' % escape(texts[i]))
        lines.append('    </message>')
    lines.append('</context>')
    forms = FORM_TRANSLATIONS.get(language)
    for name, sources in FORMS.items():
        lines += context_lines(name, sources, None if forms is None else forms[name])
    lines += ['</TS>', '']
    path = os.path.join(root, '%s.ts' % language)
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


def main():
    root = os.path.join('ribbon', 'translations')
    os.makedirs(root, exist_ok=True)
    for language, texts in TRANSLATIONS.items():
        assert texts is None or len(texts) == len(SOURCES), language
        forms = FORM_TRANSLATIONS.get(language)
        for name, sources in FORMS.items():
            assert forms is None or len(forms[name]) == len(sources), (language, name)
        write(root, language, texts)


if __name__ == '__main__':
    main()
