// What the generator parses for Velmora.OrvaneGrid.
#ifndef ORVANEGRID_BINDINGS_H
#define ORVANEGRID_BINDINGS_H

// Classes that the wrapped headers only declare must be complete for the parser.
#include <QtWidgets/QtWidgets>

#include <editorpopup.h>
#include <gridbandedtableview.h>
#include <gridbase.h>
#include <gridcardview.h>
#include <gridcell.h>
#include <gridcellbutton.h>
#include <gridcheckbox.h>
#include <gridcheckboxeditor.h>
#include <gridcolumn.h>
#include <gridcolumnbase.h>
#include <gridcomboboxeditor.h>
#include <griddatetimeeditor.h>
#include <griddelegateadaptereditor.h>
#include <grideditor.h>
#include <grideditorbase.h>
#include <grideditoreventargs.h>
#include <grideditorrepository.h>
#include <grideditorsite.h>
#include <grideventargs.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridfiltergroupcondition.h>
#include <gridfilterhistory.h>
#include <gridfiltervaluecondition.h>
#include <gridmemoeditor.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridnumericeditor.h>
#include <gridpictureeditor.h>
#include <gridprogressbar.h>
#include <gridrow.h>
#include <gridselection.h>
#include <gridstringeditor.h>
#include <gridsummary.h>
#include <gridtableeditor.h>
#include <gridtableview.h>
#include <gridthememanager.h>
#include <gridtreeview.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <picturecombobox.h>
#include <tablecombobox.h>
#include <textcombobox.h>
#include <gridhitinfo.h>
#include <relationeventargs.h>
#include <grideditorstyleoption.h>
#include <gridheaderstyleoption.h>

#endif // ORVANEGRID_BINDINGS_H
