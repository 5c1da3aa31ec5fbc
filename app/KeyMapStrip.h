// A program's key map in place of the waveform strip: keys across, velocity
// up, each zone a box labelled with its sample. It draws the boxes where the
// presenter's geometry puts them and hands a click on to the presenter as a
// point in key and velocity units.
#pragma once

#include <QWidget>
#include <functional>

#include "presenter/KeyMap.h"

class CKeyMapStrip : public QWidget {
public:
    using ClickHandler = std::function<void(KeyMapPoint point)>;

    CKeyMapStrip(ClickHandler onClick, QWidget* parent = nullptr);

    void SetMap(KeyMap map);
    const KeyMap& Map() const { return m_map; }

    // Where a box is drawn in the widget as it is now.
    QRect BoxRect(size_t box) const;

    void Render(QPainter& painter, const QRect& area) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // A box's tooltip names its sample, keys and velocities, which a narrow
    // box has no room to show.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ClickHandler m_onClick;
    KeyMap m_map;
};
