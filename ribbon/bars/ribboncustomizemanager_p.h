#ifndef RIBBONCUSTOMIZEMANAGER_P_H
#define RIBBONCUSTOMIZEMANAGER_P_H

// Not part of the public API; may change.

#include "ribboncustomizemanager.h"

class RibbonBarCustomizeEngine;

class ORVANE_RIBBON_AUTOTEST_EXPORT RibbonCustomizeManagerPrivate : public QObject
{
public:
    ORV_DECLARE_PUBLIC(RibbonCustomizeManager)
    RibbonCustomizeManagerPrivate(RibbonCustomizeManager *manager, RibbonBar *bar);

    static RibbonCustomizeManagerPrivate *get(RibbonCustomizeManager *manager) { return manager->orv_d_ptr; }

    // Fills the working state from the ribbon when it is empty; the engine is
    // mutable state behind a const front.
    RibbonBarCustomizeEngine *engine() const;
    void edited();

    RibbonCustomizeManager *orv_q_ptr;
    RibbonBar *m_bar;
    RibbonBarCustomizeEngine *m_engine = nullptr;
    bool m_modified = false;
};

#endif // RIBBONCUSTOMIZEMANAGER_P_H
