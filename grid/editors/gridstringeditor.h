#ifndef GRIDSTRINGEDITOR_H
#define GRIDSTRINGEDITOR_H

#include "grideditorbase.h"
#include "grideditorrepository.h"

#include <QtWidgets/QLineEdit>

// Settings of one-line text columns: input mask, echo mode (password-like
// masking), maximum length and the hyperlink look. Every setter notifies.
class ORVANE_GRID_EXPORT GridStringEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridStringEditorRepository();
    ~GridStringEditorRepository() override;

    GridEditor *createEditor() override;

    QString inputMask() const;
    void setInputMask(const QString &mask);
    QLineEdit::EchoMode echoMode() const;
    void setEchoMode(QLineEdit::EchoMode mode);
    int maxLength() const;
    void setMaxLength(int length);
    bool isHLink() const;
    void setHLink(bool link);

private:
    QString m_inputMask;
    QLineEdit::EchoMode m_echoMode;
    int m_maxLength;
    bool m_hlink;
};

// Edits one line of text in a QLineEdit; outside edit mode draws the
// display text, masked, cut or as a link as the repository says.
class ORVANE_GRID_EXPORT GridStringEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridStringEditor();
    ~GridStringEditor() override;

    void updateContext(const QVariant &value) override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void focusInEvent(QFocusEvent *e) override;
    void mouseOverEvent(QEnterEvent *e) override;
    void mouseOutEvent() override;

    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void textEdited(const QString &text);

private:
    GridStringEditorRepository *stringRepository() const;

    QLineEdit *m_lineEdit;
    bool m_overrideCursorPushed;
};

#endif // GRIDSTRINGEDITOR_H
