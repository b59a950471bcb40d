// The colour side of the material and environment dialogs: the swatch that the colour dialog and
// the timer serve, the colour held for it, and its message repeated on every beat of the timer.
#pragma once

#include <QWidget>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "Tbx/dialogs/repeat_turns.h"
#include "Tbx/dialogs/repeated_message.h"
#include "Tbx/errors/error_sink.h"
#include "Tbx/widgets/color_chooser.h"
#include "Tbx/widgets/color_swatch.h"
#include "Tbx/widgets/colors.h"
#include "Tbx/widgets/swatch_colors.h"
#include "channel/mailbox_store.h"

namespace velmo {

template <typename Target, Target kNoTarget>
class DialogColors {
  public:
    // NOLINTBEGIN(readability-identifier-naming): the form's own names for its fields
    // The swatch the colour dialog and the timer serve; never back to none once clicked.
    Target ColorTarget = kNoTarget;
    // The colour dialog's colour: set when its window comes up and by a confirmed choice.
    ColorValue HeldColor = clWhite;
    // NOLINTEND(readability-identifier-naming)

  protected:
    // The command that carries target's colour.
    using ColorMessage = std::string (*)(Target target, ColorValue color);

    // The held colour's repeats queue in turns, beside the other dialogs of the same toolbar.
    DialogColors(ColorMessage message, RepeatTurns& turns) : message_(message), resend_(turns) {}

    // Each swatch with its click handler, in the order of the targets.
    template <typename Form>
    struct ServedSwatch {
        ColorSwatch* swatch;
        void (Form::*clicked)();
    };

    // Connects the swatches' clicks; the colour dialog cdMain is made on the first click, and
    // form's shown handler runs each time it comes up.
    template <typename Form>
    void ServeSwatches(Form* form, void (Form::*shown)(),
                       std::initializer_list<ServedSwatch<Form>> served) {
        std::vector<ColorSwatch*> swatches;
        for (const ServedSwatch<Form>& each : served) {
            ConnectHandler(each.swatch, &ColorSwatch::clicked, form, each.clicked);
            swatches.push_back(each.swatch);
        }
        swatches_ = SwatchColors(
            [form, shown] {
                auto* cdMain = new ColorChooser(form);
                cdMain->setObjectName(QStringLiteral("cdMain"));
                ConnectHandler(cdMain, &ColorChooser::shown, form, shown);
                return cdMain;
            },
            std::move(swatches));
    }

    // A swatch click: its colour is chosen and held from now on.
    void ChooseFor(Target target) {
        ColorTarget = target;
        swatches_.Choose(ColorTarget, HeldColor);
    }
    // The colour dialog comes up: the held colour becomes the served swatch's own.
    void HoldChooserColor() { swatches_.Hold(ColorTarget, HeldColor); }
    // A beat of window's timer: while window shows, the held colour onto its swatch and its
    // command into the slot. Minimised with the rest of the application still counts as showing.
    void RepeatHeldColor(const QWidget& window, MailboxStore& store) {
        if (window.isVisible() && swatches_.Paint(ColorTarget, HeldColor)) {
            resend_.Send(store, message_(ColorTarget, HeldColor));
        }
    }

  private:
    ColorMessage message_;
    SwatchColors swatches_;
    RepeatedMessage resend_;
};

}  // namespace velmo
