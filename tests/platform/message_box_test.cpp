/*
 * Exercises message and question boxes in the two ways they can end: answered by a recorder
 * without opening a window, or opened for real and closed by the watchdog. Recorders nest, and the
 * innermost living one takes the boxes. The watchdog tests wrap each call in
 * EXPECT_NONFATAL_FAILURE, so the failure it reports is the expected outcome, and then check which
 * answer the caller got back.
 */
#include "platform/message_box.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>

#include "platform/dialog.h"
#include "platform/testing/message_box_recorder.h"
#include "platform/testing/modal_script.h"
#include "rates/cp1254.h"

namespace zelvo::platform {
namespace {

std::string cp(const char* utf8) { return utf8ToCp1254(utf8); }

DialogTemplate boxTemplate() {
  return {.caption = "Kutular", .cx = 100, .cy = 40,
          .controls = {{.id = 10, .kind = ControlKind::PushButton, .text = "Sil", .x = 5, .y = 5, .cx = 40, .cy = 14}}};
}

TEST(MessageBoxes, ApplicationNameIsTheExecutablesName) {
  // The expected name is that of the test binary, so renaming the build target means changing this
  // line too.
  EXPECT_EQ(applicationName(), "platform_tests");
}

TEST(MessageBoxes, RecorderKeepsTextsCaptionsAndIconsInOrder) {
  MessageBoxRecorder recorder;
  Dialog dialog(boxTemplate());
  // This box opens from a command handler while the dialog is modal, which shows that the recorder
  // also catches boxes raised inside a running dialog.
  dialog.MapCommand(10, [&] {
    EXPECT_EQ(messageBox(dialog.Window(), cp("T.ars isimli dosya zaten yok."), cp("Uyarı"), MessageIcon::Warning),
              kIdOk);
  });
  ModalScript script;
  script.expectDialog().click(10).ok();

  messageBox(nullptr, cp("Hata:index.dat dosyası bulunamadı."), "");
  dialog.DoModal();
  // The sink is a second way to raise a box, and what it shows ends up in the same recorder.
  MessageBoxSink sink;
  sink.show({cp("Değerleri kaydetmeden Geçerli Kılamazsınız"), "Hata", MessageIcon::Error});

  // The order is that of the calls: before DoModal, during the scripted click, then after it. The
  // first box had an empty caption and is recorded under the application name.
  const std::vector<Message> expected = {
      {cp("Hata:index.dat dosyası bulunamadı."), applicationName(), MessageIcon::None},
      {cp("T.ars isimli dosya zaten yok."), cp("Uyarı"), MessageIcon::Warning},
      {cp("Değerleri kaydetmeden Geçerli Kılamazsınız"), "Hata", MessageIcon::Error},
  };
  EXPECT_EQ(recorder.boxes(), expected);
  EXPECT_EQ(recorder.captions(), (std::vector<std::string>{applicationName(), cp("Uyarı"), "Hata"}));
}

TEST(MessageBoxes, InnermostRecorderAnswersAndTheOuterOneComesBack) {
  MessageBoxRecorder outer;
  {
    MessageBoxRecorder inner;
    messageBox(nullptr, "one", "");
    EXPECT_EQ(inner.texts(), std::vector<std::string>{"one"});
  }
  messageBox(nullptr, "two", "");
  // Only "two" is here: a box taken by the inner recorder is not passed on to the outer one.
  EXPECT_EQ(outer.texts(), std::vector<std::string>{"two"});
}

// A question goes to the recorder with the boxes: it gets the scripted answers in order,
// then its default answer.
TEST(MessageBoxes, QuestionsTakeScriptedAnswersThenTheDefault) {
  MessageBoxRecorder recorder;
  recorder.answerNextQuestion(kIdYes);
  recorder.answerNextQuestion(kIdCancel);
  EXPECT_EQ(questionBox(nullptr, "a", "", QuestionButtons::YesNo, kIdNo), kIdYes);
  // The scripted Cancel wins over the default of Yes. The next question finds the queue empty and
  // gets its own default, No.
  EXPECT_EQ(questionBox(nullptr, "b", "", QuestionButtons::SaveDiscardCancel, kIdYes), kIdCancel);
  EXPECT_EQ(questionBox(nullptr, "c", "", QuestionButtons::YesNo, kIdNo), kIdNo);
  messageBox(nullptr, "d", "");
  EXPECT_EQ(recorder.questions(), (std::vector<std::string>{"a", "b", "c"}));
  // Questions appear in both lists, while the plain box "d" appears only among the texts.
  EXPECT_EQ(recorder.texts(), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(recorder.captions()[0], applicationName());
}

// Without a recorder or script, a real window opens; the watchdog closes it and fails
// the test instead of letting it wait for a click.
TEST(ModalWatchdog, UnexpectedWindowsFailTheTestWithoutBlocking) {
  // The macro wants exactly one non-fatal failure containing this text. The box was given CP1254
  // bytes, yet the report is expected in UTF-8.
  EXPECT_NONFATAL_FAILURE(messageBox(nullptr, cp("Hata:Dosya okunamıyor."), "Hata", MessageIcon::Error),
                          "Unexpected modal window \"Hata\": Hata:Dosya okunamıyor.");
  Dialog dialog(boxTemplate());
  int result = 0;
  EXPECT_NONFATAL_FAILURE(result = dialog.DoModal(), "Unexpected modal window \"Kutular\"");
  EXPECT_EQ(result, kIdCancel);
}

// A real question closed without a choice (Escape, the close box; here the watchdog)
// gives the answer that changes nothing.
TEST(ModalWatchdog, AQuestionClosedWithoutAChoiceChangesNothing) {
  int result = 0;
  EXPECT_NONFATAL_FAILURE(result = questionBox(nullptr, "sil?", "Soru", QuestionButtons::YesNo, kIdNo),
                          "Unexpected modal window \"Soru\": sil?");
  EXPECT_EQ(result, kIdNo);
  // The default here is Yes, but the answer must be Cancel: when the box offers Cancel, closing it
  // picks that over the default.
  EXPECT_NONFATAL_FAILURE(
      result = questionBox(nullptr, "kaydet?", "Soru", QuestionButtons::SaveDiscardCancel, kIdYes),
      "Unexpected modal window \"Soru\": kaydet?");
  EXPECT_EQ(result, kIdCancel);
}

TEST(ModalWatchdog, ScriptsThatDoNotMatchWhatOpensFail) {
  // The inner block ends the script's life inside the macro, so a failure reported at its
  // destruction is still caught. No dialog is run at all here.
  EXPECT_NONFATAL_FAILURE(
      {
        ModalScript script;
        script.expectDialog("Kutular").ok();
      },
      "Expected modal dialog \"Kutular\" never opened");

  Dialog dialog(boxTemplate());
  int result = 0;
  EXPECT_NONFATAL_FAILURE(
      {
        ModalScript script;
        script.expectDialog(cp("Başka")).ok();
        result = dialog.DoModal();
      },
      "Expected modal dialog \"Başka\" but \"Kutular\" opened");
  EXPECT_EQ(result, kIdCancel);

  // Button 10 has no command mapped in this dialog, so clicking it closes nothing and the script
  // runs out with the window still open. It is then closed as cancelled, which lets DoModal
  // return.
  EXPECT_NONFATAL_FAILURE(
      {
        ModalScript script;
        script.expectDialog().click(10);
        result = dialog.DoModal();
      },
      "still open after its script");
  EXPECT_EQ(result, kIdCancel);

  // Since exactly one failure is accepted, the missing button must not also be reported as a
  // dialog left open.
  EXPECT_NONFATAL_FAILURE(
      {
        ModalScript script;
        script.expectDialog().click(99).ok();
        dialog.DoModal();
      },
      "No button with id 99");
}

}  // namespace
}  // namespace zelvo::platform
