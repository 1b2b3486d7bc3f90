#!/usr/bin/env python3
"""Writes the ribbon library's translation sources ribbon/translations/*.ts.

The table below holds the ribbon's user-visible source texts (context
"Orvane::RibbonBar") and their translations. The Italian file carries the
texts without translations. Run from the repository root:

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
    lines += ['</context>', '</TS>', '']
    path = os.path.join(root, '%s.ts' % language)
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))


def main():
    root = os.path.join('ribbon', 'translations')
    os.makedirs(root, exist_ok=True)
    for language, texts in TRANSLATIONS.items():
        assert texts is None or len(texts) == len(SOURCES), language
        write(root, language, texts)


if __name__ == '__main__':
    main()
