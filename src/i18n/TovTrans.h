#pragma once

#include "i18n/LanguageFile.h"

#include <QString>

class QObject;
class QWidget;

// Applies one language file: the message texts, and the texts of one form at
// a time. Made for one use and dropped right after.
//
// A form's texts live in the section named after the form's objectName
// ("FrmMain", "FrmOptions", ...). Its components are the form's descendant
// widgets and actions with an objectName; a key names a component only when
// it is spelled exactly as the objectName (case counts), and "<name>.Hint"
// gives an action's or menu's hint. Captions reach actions, menus, buttons
// (push, tool, check, radio), labels and group boxes; a key for any other
// kind (a panel, an edit) is used up and changes nothing.
class TovTrans {
public:
  explicit TovTrans(const QString &languageFile); // a missing file translates nothing

  // Every message text from "Consts", each keeping its current text when the
  // file lacks the key (so a partial file keeps the previous language's).
  void LoadMessages();
  void TranslateForm(QWidget *form);
  // LoadMessages, TranslateForm, then the texts the form sets in code.
  void Translate(QWidget *form);

  const LanguageFile &file() const { return m_file; }

  // "Language" and "SearchHtmlFile" of section "Info"; empty when missing.
  static QString ReadLanguageName(const QString &languageFile);
  static QString ReadSearchHtmlFile(const QString &languageFile);
  // The search page that goes with a language: its SearchHtmlFile, else
  // "english.htm", in the languages folder (the user's copy when there is
  // one, else the shipped one, else where the user's would be).
  static QString GetSearchHtmlPath(const QString &languageFile);

  // Text setters by component kind, for the extras of each form.
  static QString caption(const QObject *component);
  static void setCaption(QObject *component, const QString &text);
  static QString hint(const QObject *component);
  static void setHint(QObject *component, const QString &text);

private:
  void translateExtras(QWidget *form, const QString &formName);

  LanguageFile m_file;
};

// The language the program shows now: the file CurrentLanguage names, empty
// for the built-in English. Set where CurrentLanguage changes (start-up, the
// languages menu, the first-run dialog).
void SetActiveLanguage(const QString &languageFile);
QString ActiveLanguage();
// A dialog being built translates itself when the active language file exists.
void TranslateOnCreate(QWidget *form);
