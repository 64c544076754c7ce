#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiImage.h"

namespace ninefold {

/// A full-screen cover that fades the picture to black and back in game time. While it darkens
/// (and while it stays black) it swallows taps; while it clears they pass through.
class BlackoutView : public nf::Behaviour {
    NF_OBJECT(BlackoutView, nf::Behaviour)

public:
    static void Reflect(nf::TypeBuilder<BlackoutView>& type) {
        type.Field("cover", &BlackoutView::cover)
            .Field("blockTime", &BlackoutView::blockTime)
            .Field("unblockTime", &BlackoutView::unblockTime);
    }

    nf::Ref<nf::UiImage>
        cover;                 ///< the image whose alpha is animated; its colour stays as authored
    float blockTime = 0.5f;    ///< seconds of the fade to black; 0 or less fades at once
    float unblockTime = 0.5f;  ///< seconds of the fade back; 0 or less fades at once

    /// Catches taps, shows the view and fades to black, cancelling any fade in progress.
    void StartBlackout();
    /// Lets taps through, shows the view and fades back from black, cancelling any fade in
    /// progress; the view hides itself at the end.
    void StartBackBlackout();
    /// Lets taps through, hides the view and stops the fade.
    void StopBlackout();

protected:
    void OnCreate() override;

private:
    nf::Routine FadeToBlack();
    nf::Routine FadeBack();
    void SetCoverAlpha(float alpha);
    void Start(bool catchTaps, nf::Routine (BlackoutView::*fade)());

    nf::RoutineHandle blockoutRoutine;
    float blockSpeed = 0;    // alpha per second of the fade to black
    float unblockSpeed = 0;  // alpha per second of the fade back
};

}  // namespace ninefold
