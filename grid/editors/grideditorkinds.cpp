#include "grideditorkinds_p.h"

#include "gridcheckboxeditor.h"
#include "gridcomboboxeditor.h"
#include "griddatetimeeditor.h"
#include "griddelegateadaptereditor.h"
#include "gridmemoeditor.h"
#include "gridnumericeditor.h"
#include "gridpictureeditor.h"
#include "gridtableeditor.h"

#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>

QIcon orv_maskedResourceIcon(const QString &path)
{
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return QIcon();
    pixmap.setMask(pixmap.createMaskFromColor(QColor(Qt::magenta)));
    return QIcon(pixmap);
}

void orv_paintCenteredIcon(QPainter &painter, const GridEditorStyleOption &option, const QIcon &icon)
{
    const QIcon::Mode mode = option.state.testFlag(QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    icon.paint(&painter, option.rect, Qt::AlignCenter, mode, QIcon::Off);
}

GridEditorRepository *orv_createBuiltinRepository(const GridEditorChoice::Decision &decision)
{
    switch (decision.kind) {
    case GridEditor::Memo:
        return new GridMemoEditorRepository;
    case GridEditor::ComboBoxBlob:
        return new GridBlobEditorRepository;
    case GridEditor::Numeric: {
        auto *repository = new GridNumericEditorRepository;
        if (decision.integerDecimals)
            repository->setDecimals(0);
        return repository;
    }
    case GridEditor::ProgressBar: {
        auto *repository = new GridProgressEditorRepository;
        if (decision.integerDecimals)
            repository->setDecimals(0);
        return repository;
    }
    case GridEditor::CheckBox: {
        auto *repository = new GridCheckBoxEditorRepository;
        repository->setTristate(decision.tristate);
        return repository;
    }
    case GridEditor::Color:
        return new GridColorEditorRepository;
    case GridEditor::ComboBox:
        return new GridComboBoxEditorRepository;
    case GridEditor::Table:
        return new GridTableEditorRepository;
    case GridEditor::DateTime:
        return new GridDateTimeEditorRepository;
    case GridEditor::Date:
        return new GridDateEditorRepository;
    case GridEditor::Time:
        return new GridTimeEditorRepository;
    case GridEditor::Picture:
        return new GridPictureEditorRepository;
    case GridEditor::ComboBoxPicture:
        return new GridPictureComboBoxEditorRepository;
    case GridEditor::DelegateAdapter:
        return new GridDelegateAdapterEditorRepository;
    default:
        return nullptr;
    }
}
