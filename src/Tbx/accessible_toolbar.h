// The toolbar as a screen reader hears it: names where the form has no hint, the play button
// named after what it does now, repeat and mute as on/off buttons, the thumbs' values.
#pragma once

#include <QObject>

namespace velmo {

class TfTbx;

class AccessibleToolbar : public QObject {
    Q_OBJECT

  public:
    // Lives as the toolbar's child.
    explicit AccessibleToolbar(TfTbx& toolbar);

    // Brings what readers are told in line with the toolbar's state (on every tick).
    void Refresh();

  private:
    TfTbx& toolbar_;
    int seekLeft_ = -1;
    int volumeLeft_ = -1;
};

}  // namespace velmo
