// A design document of our own, read by the design engine and drawn by it:
// components in each of their states (one with a drop shadow, one switching
// with a cross-fade), text, a star, a tick path, a ring cut from two circles
// and a grid of dots.
#include "../gallery.h"

#include <styleobjectreader.h>
#include <styleobjectrenderer.h>
#include <styleobjecttree.h>
#include <stylecomponent.h>
#include <styleshapecontainer.h>

#include <QtCore/QBuffer>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace {

// The raw string opens directly with the XML declaration, since XML allows nothing before it, and
// it ends at the first closing parenthesis followed by a quote, so the text must not contain that
// pair. Fills that carry a colorLink repeat the linked theme colour in their color attribute;
// change both together to keep them equal. Geometry is worked out by hand: the Toggle is 46 wide
// with a knob 14 across, so tx 5 and tx 27 leave 5 at either end (46 - 27 - 14 = 5), and the
// Ring's circles share the centre 15,15 with radii 15 and 8, which leaves a band 7 wide.
const char DesignDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<DesignDocument version="1.0">
  <Themes>
    <Theme name="Light Theme"/>
    <Color uid="{D0000000-0000-0000-0000-000000000001}" name="Accent"><ColorValue><Fill fillType="solid" color="#ff2f6fd6"/></ColorValue></Color>
    <Color uid="{D0000000-0000-0000-0000-000000000002}" name="Palette / Button / Active"><ColorValue><Fill fillType="solid" color="#fff3f3f3"/></ColorValue></Color>
    <Color uid="{D0000000-0000-0000-0000-000000000003}" name="Palette / ButtonText / Active"><ColorValue><Fill fillType="solid" color="#ff1b1b1b"/></ColorValue></Color>
  </Themes>
  <Root>
    <Children>
      <Components>
        <Children>
          <Component name="Button">
            <States>
              <State name="Normal" active="true" width="132" height="34" radiusTopLeft="5" radiusTopRight="5" radiusBottomLeft="5" radiusBottomRight="5">
                <Appearance>
                  <Fill fillType="solid" colorLink="{D0000000-0000-0000-0000-000000000002}" color="#fff3f3f3"/>
                  <Stroke width="1" alignType="inside"><Fill fillType="solid" color="#ffb8b8b8"/></Stroke>
                </Appearance>
                <Children>
                  <Text name="[Text]"><RawText>Save changes</RawText><Font size="13"/><Attributes Align="hcenter|vcenter"/><Frame type="Area" width="132" height="34"/>
                    <Appearance><Fill fillType="solid" colorLink="{D0000000-0000-0000-0000-000000000003}" color="#ff1b1b1b"/></Appearance></Text>
                </Children>
              </State>
              <State name="Hover" width="132" height="34" radiusTopLeft="5" radiusTopRight="5" radiusBottomLeft="5" radiusBottomRight="5">
                <Appearance>
                  <Fill fillType="solid" color="#ffe8f0fc"/>
                  <Stroke width="1" alignType="inside"><Fill fillType="solid" colorLink="{D0000000-0000-0000-0000-000000000001}" color="#ff2f6fd6"/></Stroke>
                  <Effects><Effect Type="dropShadow" blurRadius="12" offsetX="0" offsetY="4"><Fill fillType="solid" color="#90000000"/></Effect></Effects>
                </Appearance>
                <Children>
                  <Text name="[Text]"><RawText>Save changes</RawText><Font size="13" weight="Semibold"/><Attributes Align="hcenter|vcenter"/><Frame type="Area" width="132" height="34"/>
                    <Appearance><Fill fillType="solid" colorLink="{D0000000-0000-0000-0000-000000000001}" color="#ff2f6fd6"/></Appearance></Text>
                </Children>
              </State>
              <State name="Pressed" width="132" height="34" radiusTopLeft="5" radiusTopRight="5" radiusBottomLeft="5" radiusBottomRight="5">
                <Appearance><Fill fillType="gradient"><Gradient units="objectBoundingBox" type="linear"><P1 x="0" y="0"/><P2 x="0" y="1"/><Stop offset="0" color="#ff2f6fd6"/><Stop offset="1" color="#ff1d4f9f"/></Gradient></Fill></Appearance>
                <Children>
                  <Text name="[Text]"><RawText>Save changes</RawText><Font size="13" weight="Bold"/><Attributes Align="hcenter|vcenter"/><Frame type="Area" width="132" height="34"/>
                    <Appearance><Fill fillType="solid" color="#ffffffff"/></Appearance></Text>
                </Children>
              </State>
              <State name="Disabled" width="132" height="34" radiusTopLeft="5" radiusTopRight="5" radiusBottomLeft="5" radiusBottomRight="5">
                <Appearance opacity="0.5"><Fill fillType="solid" color="#fff3f3f3"/><Stroke width="1" style="dash" alignType="inside"><Fill fillType="solid" color="#ffb8b8b8"/></Stroke></Appearance>
                <Children>
                  <Text name="[Text]"><RawText>Save changes</RawText><Font size="13" style="Italic"/><Attributes Align="hcenter|vcenter"/><Frame type="Area" width="132" height="34"/>
                    <Appearance><Fill fillType="solid" color="#ff8a8a8a"/></Appearance></Text>
                </Children>
              </State>
            </States>
          </Component>
          <Component name="Check box">
            <States>
              <State name="Unchecked" active="true" width="22" height="22" radiusTopLeft="4" radiusTopRight="4" radiusBottomLeft="4" radiusBottomRight="4">
                <Appearance><Fill fillType="solid" color="#ffffffff"/><Stroke width="1.5" alignType="inside"><Fill fillType="solid" color="#ff6b6b6b"/></Stroke></Appearance>
              </State>
              <State name="Checked" width="22" height="22" radiusTopLeft="4" radiusTopRight="4" radiusBottomLeft="4" radiusBottomRight="4">
                <Appearance><Fill fillType="solid" colorLink="{D0000000-0000-0000-0000-000000000001}" color="#ff2f6fd6"/></Appearance>
                <Children>
                  <Path name="Tick" tx="5" ty="6">
                    <Appearance><Stroke width="2" cap="round" join="round"><Fill fillType="solid" color="#ffffffff"/></Stroke></Appearance>
                    <Parts count="3"><Part type="Move" x="0" y="5"/><Part type="Line" x="4" y="9"/><Part type="Line" x="12" y="0"/></Parts>
                  </Path>
                </Children>
              </State>
            </States>
          </Component>
          <Component name="Toggle">
            <States>
              <State name="Off" active="true" width="46" height="24" radiusTopLeft="12" radiusTopRight="12" radiusBottomLeft="12" radiusBottomRight="12">
                <Appearance><Fill fillType="solid" color="#ffffffff"/><Stroke width="1.5" alignType="inside"><Fill fillType="solid" color="#ff6b6b6b"/></Stroke></Appearance>
                <Children><Ellipse name="Knob" tx="5" ty="5"><Appearance><Fill fillType="solid" color="#ff6b6b6b"/></Appearance><Center x="7" y="7"/><Radius x="7" y="7"/></Ellipse></Children>
              </State>
              <State name="On" width="46" height="24" radiusTopLeft="12" radiusTopRight="12" radiusBottomLeft="12" radiusBottomRight="12">
                <Appearance><Fill fillType="solid" colorLink="{D0000000-0000-0000-0000-000000000001}" color="#ff2f6fd6"/></Appearance>
                <Children><Ellipse name="Knob" tx="27" ty="5"><Appearance><Fill fillType="solid" color="#ffffffff"/></Appearance><Center x="7" y="7"/><Radius x="7" y="7"/></Ellipse></Children>
              </State>
            </States>
          </Component>
          <Component name="Badge">
            <States>
              <State name="Star" active="true" width="90" height="34">
                <Children>
                  <Polygon name="Star" width="30" height="30" verticeCount="5" innerRatio="0.45" angle="-90" proportional="true" tx="2" ty="2">
                    <Appearance><Fill fillType="solid" color="#fff2b01e"/><Stroke width="1" alignType="inside"><Fill fillType="solid" color="#ffb07a00"/></Stroke></Appearance>
                  </Polygon>
                  <Compound name="Ring" type="Subtract" tx="40" ty="2">
                    <Appearance><Fill fillType="solid" color="#ff3a9a5b"/></Appearance>
                    <Children>
                      <Ellipse name="Hole"><Center x="15" y="15"/><Radius x="8" y="8"/></Ellipse>
                      <Ellipse name="Disc"><Center x="15" y="15"/><Radius x="15" y="15"/></Ellipse>
                    </Children>
                  </Compound>
                </Children>
              </State>
              <State name="Dots" width="90" height="34">
                <Children>
                  <Grid name="Dots" gridWidth="84" gridHeight="28" gridPaddingX="4" gridPaddingY="4" tx="3" ty="3">
                    <Children><Ellipse name="Dot"><Appearance><Fill fillType="solid" colorLink="{D0000000-0000-0000-0000-000000000001}" color="#ff2f6fd6"/></Appearance><Center x="4" y="4"/><Radius x="4" y="4"/></Ellipse></Children>
                  </Grid>
                </Children>
              </State>
            </States>
          </Component>
        </Children>
      </Components>
    </Children>
  </Root>
</DesignDocument>
)";

// Each component of the document in every one of its states, drawn through
// its own renderer, with the state names beneath.
class DesignSheet : public QWidget
{
public:
    // Parsing happens once, here; paintEvent works from the objects collected below and never
    // reads the XML again. The constructor ends in one of two states: m_error is empty and
    // m_components holds the document's components, or the read failed, m_error holds the reader's
    // message and m_components stays empty.
    explicit DesignSheet(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // The QByteArray constructor copies up to the terminating zero. QBuffer keeps a pointer to
        // this array and not a copy of it, so the array is declared first and outlives the buffer.
        QByteArray bytes(DesignDocument);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // The reader is a local that fills the member tree, so the parsed document stays after the
        // reader is gone.
        dc::StyleObjectReader reader(&m_tree);
        if (!reader.read(&buffer, QStringLiteral("gallery.design"))) {
            // The message has to be copied out now, because the reader is destroyed when the
            // constructor returns. Returning early also keeps the lookup below from running on a
            // tree that was not read successfully.
            m_error = reader.errorString();
            return;
        }
        // The tree hands out its components node by way of getObject, and that node's direct
        // children become the rows of the sheet, in the order the tree gives them.
        dc::StyleObject *components = m_tree.getObject(m_tree.components());
        for (int i = 0; i < dc::childCount(components); ++i)
            m_components.push_back(dc::childAt(components, i));
    }

    // The 4 is the largest number of states in one component, the Button's, and is not computed.
    // With four components the hint is 4 * 160 + 40 = 680 by 4 * 96 + 60 = 444. A fifth state
    // would start at x = 20 + 4 * 160 = 660 and be cut off at that width, so raise the 4 when
    // adding one.
    QSize sizeHint() const override { return QSize(4 * ColumnWidth + 40, int(m_components.size()) * RowHeight + 60); }

protected:
    // Rows are components and columns are states. For the third component, the Toggle, y is 16 + 2
    // * 96 = 208, so its states are drawn from 208 + 26 = 234; its second state starts at x = 20 +
    // 160 = 180, and with a height of 24 the state name goes at 234 + 24 + 6 = 264.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xfa, 0xfa, 0xfa));
        // Set before the error branch, because the error message and all the names below are drawn
        // with this pen.
        painter.setPen(palette().color(QPalette::WindowText));
        // A non-empty m_error is the only sign of a failed read, and the message then takes the
        // place of the whole sheet, wrapped within a margin of 12.
        if (!m_error.isEmpty()) {
            painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::TextWordWrap, m_error);
            return;
        }
        int y = 16;
        for (dc::StyleObject *object : m_components) {
            // The name takes 18 of the 26 pixels kept above the states, which leaves a gap of 8.
            painter.drawText(QRect(16, y, 400, 18), Qt::AlignLeft | Qt::AlignVCenter, object->name());
            // One renderer serves all states of a component and lives only for this row of this
            // paint, so no renderer is kept between paints.
            dc::StyleObjectRenderer renderer(object);
            for (int state = 0; state < renderer.stateCount(); ++state) {
                // The state must be switched before render and size are called, since both are
                // used here for the state of the current column.
                renderer.setActiveState(state);
                const QPoint origin(20 + state * ColumnWidth, y + 26);
                // Translations add up on a painter. Without the save and restore, each state would
                // be shifted by the origins of those before it, and the names, which are placed in
                // widget coordinates, would move too. The restore also brings back the text pen
                // whatever the renderer has set.
                painter.save();
                painter.translate(origin);
                renderer.render(&painter, QRegion());
                painter.restore();
                const QSizeF size = renderer.size();
                // The height is cut to whole pixels, and the text box is 10 narrower than the
                // column so that neighbouring state names keep apart.
                painter.drawText(QRect(origin.x(), origin.y() + int(size.height()) + 6, ColumnWidth - 10, 16),
                                 Qt::AlignLeft | Qt::AlignVCenter, renderer.stateName(state));
            }
            y += RowHeight;
        }
    }

private:
    // The widest state is 132, which leaves 28 between neighbours; the Button's hover shadow, with
    // a blur radius of 12, needs some of that room.
    static constexpr int ColumnWidth = 160;
    // The tallest state is 34 high: 26 above it, 34 for the state, then 6 and 16 for its name make
    // 82, so 14 remain before the next row. Taller states need a larger value.
    static constexpr int RowHeight = 96;
    dc::StyleObjectTree m_tree;
    // Plain pointers to objects obtained from m_tree. This class never deletes them, and each
    // paint uses them, so nothing may remove those objects from the tree while the widget lives.
    std::vector<dc::StyleObject *> m_components;
    QString m_error;
};

// The page is created without a parent, so whoever calls this has to give it one or delete it.
QWidget *createDesignPage()
{
    return new DesignSheet;
}

} // namespace

// The function has internal linkage through the unnamed namespace, so it can be named only within
// this source file, which is why the registration stands here.
ORVANE_GALLERY_PAGE("design", "Design documents", 45, createDesignPage);
