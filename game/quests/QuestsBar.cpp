#include "game/quests/QuestsBar.h"

#include "engine/core/World.h"

namespace ninefold {

namespace {
// The images every frame of a hidden bar keep their colour and lose only their alpha; 255
// saturates to opaque.
constexpr float kShown = 255;
constexpr float kHidden = 0;

void CollectImages(const nf::SceneObject& object, std::vector<nf::Ref<nf::UiImage>>& images) {
    for (const auto& image : object.GetComponents<nf::UiImage>())
        images.push_back(image);
    for (int i = 0; i < object.ChildCount(); ++i) {
        const nf::SceneObject& child = object.Child(i);
        if (child.ActiveSelf()) CollectImages(child, images);
    }
}
}  // namespace

QuestsDatabase* QuestsBar::QuestData() {
    if (!questsData) questsData = GetWorld().GetAssets().Load<QuestsDatabase>("QuestsDatabase");
    return questsData.Get();
}

void QuestsBar::OnEnable() {
    barBackgrounds.clear();
    CollectImages(Owner(), barBackgrounds);
}

void QuestsBar::OnFrame() {
    QuestsDatabase* database = QuestData();
    if (!database || database->GetQuestsCount() == 0 || !database->GetQuestsList().front()) return;
    nf::Slider* slider = Slider();
    if (!slider) return;
    const QuestSO& quest = *database->GetQuestsList().front();
    slider->maxValue = static_cast<float>(quest.requiredAmmount);
    slider->SetValue(static_cast<float>(quest.currentAmmount), false);
}

void QuestsBar::EnableBar() {
    SetAlpha(kShown);
}

void QuestsBar::DisableBar() {
    SetAlpha(kHidden);
}

void QuestsBar::SetAlpha(float alpha) {
    for (const auto& image : barBackgrounds) {
        if (image) image->color.a = alpha;
    }
    // The slider paints its own track and fill; they go with the pictures.
    if (nf::Slider* slider = Slider()) {
        slider->trackColor.a = alpha;
        slider->fillColor.a = alpha;
    }
}

}  // namespace ninefold
