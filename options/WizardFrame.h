// One page of the set-up wizard: the page's text, a slot for the page's own controls and the
// buttons "Edellinen", "Seuraava" and "Peruuta". On its own it goes to the next page in page
// order and back along the history that the form's TWizardStack keeps; the form may replace
// either step with its own.
//
// The frame sits on a page of a page control (a QTabWidget with hidden tabs) and owns its
// panels, text box and buttons, and no settings. The page's own controls are moved into
// PanelExtra but stay owned by the form. The stack belongs to the form.
#pragma once

#include <QPlainTextEdit>
#include <QTabWidget>
#include <functional>
#include <string>
#include <vector>

#include "kit/Component.h"
#include "kit/OptionButton.h"
#include "options/WizardStack.h"

class TFrameWizard : public TFrame {
  Q_OBJECT

 public:
  explicit TFrameWizard(QObject* owner = nullptr, QWidget* parent = nullptr);
  // Stops following the focus before the frame's parts go.
  ~TFrameWizard() override;

  TPanel* PanelAll() const { return panelAll_; }
  TPanel* PanelButtons() const { return panelButtons_; }
  TOptionButton* ButtonNext() const { return buttonNext_; }
  TOptionButton* ButtonCancel() const { return buttonCancel_; }
  TOptionButton* ButtonPrev() const { return buttonPrev_; }
  TPanel* PanelIndent() const { return panelIndent_; }
  QPlainTextEdit* MemoText() const { return memoText_; }
  TPanel* PanelExtra() const { return panelExtra_; }
  TWizardStack* Stack() const { return stack_; }
  void SetStack(TWizardStack* stack) { stack_ = stack; }

  // The page's text, one entry a line; SetLine replaces one line (adding empty ones up to it).
  void SetLines(const std::vector<std::string>& lines);
  void SetLine(int index, const std::string& text);
  std::vector<std::string> Lines() const;
  // Moves one of the page's own controls into PanelExtra, below those moved before.
  void AddExtra(QWidget* control);
  // The page the frame sits on.
  QWidget* Page() const { return parentWidget(); }

  // What the buttons do; the frame's own steps until the form sets others.
  std::function<void()> OnNext;
  std::function<void()> OnPrev;

  // The next page in page order (after the last comes the first).
  void ButtonNextClick();
  // Back to the page the history names; the previous page in page order when it is empty.
  void ButtonPrevClick();
  // The focus came in from outside the frame: the page becomes the current one of the history.
  void FrameEnter();
  // Gives the focus to the first of the page's own controls, else to the first button.
  void FocusFirst();

 private:
  void FocusChanged(QWidget* now);

  TPanel* panelAll_ = nullptr;
  TPanel* panelButtons_ = nullptr;
  TOptionButton* buttonNext_ = nullptr;
  TOptionButton* buttonCancel_ = nullptr;
  TOptionButton* buttonPrev_ = nullptr;
  TPanel* panelIndent_ = nullptr;
  QPlainTextEdit* memoText_ = nullptr;
  TPanel* panelExtra_ = nullptr;
  TWizardStack* stack_ = nullptr;
  // Whether the window's focus was last inside this frame; a window that loses and regains
  // the focus does not enter the frame again.
  bool focusInside_ = false;
  QMetaObject::Connection focusConnection_;
};

// The page control that page belongs to; null when there is none.
QTabWidget* WizardPages(const QWidget* page);
// Makes page the current page of its page control and moves the focus onto it.
void ShowWizardPage(QWidget* page);
