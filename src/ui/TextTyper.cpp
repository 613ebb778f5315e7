#include "ui/TextTyper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace df {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, so a letter is never split.
size_t LetterLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

}  // namespace

void TextTyper::Reflect(Reflector<TextTyper>& r) {
    r.Field("letterPause", &TextTyper::letterPause);
    r.Field("typeSound1", &TextTyper::typeSound1);
    r.Field("typeSound2", &TextTyper::typeSound2);
    r.Field("textComp", &TextTyper::textComp);
    r.Operation("Init", &TextTyper::Init);
    r.Operation("Reset", &TextTyper::Reset);
    r.Operation("ShowAll", &TextTyper::ShowAll);
}

void TextTyper::Start() {
    if (!text) {
        text = GetComponent<ui::Text>();
    }
    // A message given by Reset before the first frame is already typing: keep it.
    if (!text || isTyping()) {
        return;
    }
    message = textComp.empty() ? text->text : textComp;
    Begin();
}

void TextTyper::Init(const std::string& value) {
    textComp = value;
}

void TextTyper::Reset(const std::string& newMessage) {
    if (!text) {
        text = GetComponent<ui::Text>();
    }
    message = newMessage;
    if (text) {
        Begin();
    }
}

void TextTyper::Begin() {
    // A new message replaces the one being typed; two runs would interleave their letters.
    StopRoutine(typing_);
    text->SetText("");
    typing_ = StartRoutine(TypeText());
}

void TextTyper::ShowAll() {
    if (!isTyping() || !text) {
        return;
    }
    StopRoutine(typing_);
    text->SetText(message);
}

Routine TextTyper::TypeText() {
    const bool frameEach = typeSound1 && typeSound2;
    for (size_t i = 0; i < message.size();) {
        const size_t n = LetterLength(static_cast<unsigned char>(message[i]));
        if (text) {
            text->Append(std::string_view(message).substr(i, n));
        }
        i += n;
        if (frameEach) {
            co_await NextFrame();
        }
        co_await WaitForSeconds(letterPause);
    }
    Log::Info("Done");
}

DF_REGISTER_COMPONENT(TextTyper);

}  // namespace df
