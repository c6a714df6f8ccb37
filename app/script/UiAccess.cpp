/*
 * Drives the current scene's widgets by object name and reads back the text they show. An action
 * finds the object, takes the wanted widget from it, checks whether it can be used and then works
 * it through the widget's own calls. A failure comes back as a phrase such as "an inactive one"
 * rather than a whole sentence.
 */
#include "script/UiAccess.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldLabel.h"

namespace sr::app::ui {
namespace {

const char* kNoObject = "no object of that name";

// Null means `why` has been filled in; `kind` carries its own article, so "a button" gives "an
// object that is not a button".
template <class W>
W* widget(const std::string& name, std::string& why, const char* kind) {
    SceneObject* o = Scene::current().find(name);
    if (!o) {
        why = kNoObject;
        return nullptr;
    }
    W* w = o->get<W>();
    if (!w) why = std::string("an object that is not ") + kind;
    return w;
}

std::string state(const SceneObject* o, bool interactable) {
    if (!o->activeInScene()) return "an inactive one";
    if (!interactable) return "one that is not interactable";
    return "";
}

}  // namespace

std::string pressButton(const std::string& name) {
    std::string why;
    auto* b = widget<Button>(name, why, "a button");
    if (!b) return why;
    if (!b->pressable() || !b->enabled()) return state(b->object(), b->interactable);
    b->press();
    return "";
}

// Typing replaces what the field holds, as a player who selects all and types would.
std::string typeInto(const std::string& name, const std::string& text) {
    std::string why;
    auto* f = widget<InputField>(name, why, "an input field");
    if (!f) return why;
    if (!f->object()->activeInScene()) return "an inactive one";
    if (!f->interactable || f->readOnly) return "one that cannot be edited";
    f->focus();
    // Clearing comes first, so an empty `text` simply empties the field, and after a refusal the
    // old content is gone; the message therefore quotes what the field holds now.
    f->setText("");
    if (!text.empty() && !f->insertText(text)) {
        f->endEdit();
        return "a field that refused \"" + text + "\" (now \"" + f->text() + "\")";
    }
    f->endEdit();
    return "";
}

std::string setToggle(const std::string& name, bool on) {
    std::string why;
    auto* t = widget<Toggle>(name, why, "a toggle");
    if (!t) return why;
    if (!t->object()->activeInScene() || !t->interactable) return state(t->object(), t->interactable);
    // click() is used only when the state differs, so asking for the state it already has succeeds
    // without touching the toggle.
    if (t->isOn() != on) t->click();
    return "";
}

std::string setSlider(const std::string& name, double value) {
    std::string why;
    auto* s = widget<Slider>(name, why, "a slider");
    if (!s) return why;
    // A whole drag: to the value, then let go.
    if (!s->slideTo(static_cast<float>(value))) return state(s->object(), s->interactable);
    s->release();
    return "";
}

std::string readText(const std::string& name, bool& found) {
    found = false;
    SceneObject* o = Scene::current().find(name);
    if (!o) return kNoObject;
    std::string t = objectText(o, found);
    if (!found) return "an object without text";
    return t;
}

// The pointer must really be a non-null SceneObject, as the cast cannot check it. An input field
// is asked before the labels, so an object with both gives the field's text.
std::string objectText(const void* sceneObject, bool& found) {
    auto* o = static_cast<const SceneObject*>(sceneObject);
    found = true;
    if (auto* f = o->get<InputField>()) return f->text();
    if (auto* l = o->get<TextLabel>()) return l->text;
    if (auto* w = o->get<WorldLabel>()) return w->text;
    found = false;
    return "";
}

}  // namespace sr::app::ui
