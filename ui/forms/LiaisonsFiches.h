// LiaisonsFiches: the binding of a form's controls to record fields, as data.
// A row of a form description names the field its control shows and edits (`TLiaisonChamp`:
// table, field number, converter, operation); the builder records it on the owner. The form
// gives, for each table it names, a source (`TSourceChamps`: read a field of the record it shows,
// write one under an operation code); then
// - `AfficherChampsLies` copies every bound field into its control when the record changes (no
//   record: the controls are emptied);
// - `EcrireChampLie` copies one control's text out when its entry is validated: the converter
//   turns it into the stored value, and the source writes it only when it differs;
// - `ValiderChampsLies` does that for every bound control (a form with a validate button).
// What a control shows of a value: a check box is checked for a converted text other than ""
// and "0"; a radio button stands for the value its tag gives (the buttons of one group bound to
// one field, a tag each): it is checked when the field's text is its tag's, and only a checked
// one writes (its tag); a check box bound through "Choix" stands for its tag's value the same way
// (the boxes of one group may all be unchecked: 0); an edit, memo or combo box takes the text as
// its text, a track bar as its position (a whole number), any other control as its caption.
// Several records at once (a source with `LireValeurs`): a control shows the value they share;
// where they differ, a check box shows grey (a "Choix" box when its value is among theirs), a
// radio button or a reference combo none, an edit or memo the source's `TexteDifferents` (""
// unless set). What shows a difference writes
// only when the user changed it, and then the one value to every record; a grey box, a "Choix"
// box the user left as shown, and an unchecked "Choix" box beside a checked one of its group
// write nothing.
// Base texts are Windows-1252 and control texts UTF-8: `TexteBaseVersEcran` and
// `TexteEcranVersBase` are the one pair the screens convert through; `TexteCleVersEcran`
// translates a key and converts its text in one step.
// Built-in converters: "Texte" (a text field), "Entier" (a whole number in decimal), "Booleen"
// (0 or 1, a check box), "Date" (a date as dd/mm/yyyy, none for 0), "Reference" (a record number
// in a combo box whose items carry the records: the item carrying it is selected, none when no
// item does; the empty item carries 0), "Choix" (a whole number a check box stands for by its
// tag). Others are registered by name.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

// The screens' code-page pair: a base text (Windows-1252) as a control shows it (UTF-8), and back
// (a character Windows-1252 lacks becomes '?').
std::string TexteBaseVersEcran(std::string_view base);
std::string TexteEcranVersBase(std::string_view ecran);
// A translation key's text as a control shows it: the dictionary's, else `defaut` (Windows-1252,
// the French built in); without `defaut`, what the dictionary answers for the key.
std::string TexteCleVersEcran(const std::string& cle, const char* defaut);
std::string TexteCleVersEcran(const std::string& cle);

// A stored value: a text (Windows-1252), a whole number or a real (a date).
using TValeurChamp = std::variant<std::string, int64_t, double>;
enum class TGenreValeurChamp : uint8_t { Texte, Entier, Reel };

struct TConvertisseurChamp {
  TGenreValeurChamp Genre = TGenreValeurChamp::Texte;   // what the source reads and writes
  std::function<std::string(const TValeurChamp&)> VersEcran;
  // False when the control's text gives no value of the field (nothing is written).
  std::function<bool(const std::string& ecran, TValeurChamp& valeur)> VersBase;
  // The control is a combo box whose items carry the values (their objects): the value selects the
  // item that carries it, and the control's text is the selected item's value (none: "").
  bool ParElement = false;
  // The control is a check box that stands for the value of its tag (checked: its tag; unchecked:
  // 0), one of a group of boxes bound to one field.
  bool ParValeur = false;
};
void EnregistrerConvertisseurChamp(const std::string& nom, TConvertisseurChamp convertisseur);
const TConvertisseurChamp* ChercherConvertisseurChamp(const std::string& nom);

// The record a form shows, for one table: `Lire` answers field `champ` in the kind asked (false:
// no record to show), `Ecrire` writes it under `operation` (false: refused).
// A source of several records (students selected together) gives `LireValeurs` in place of
// `Lire`: the values its records hold for `champ`, in the kind asked (none: no record); its
// `Ecrire` writes every record. An edit or memo shows `TexteDifferents` where they differ.
struct TSourceChamps {
  using TLire = std::function<bool(int32_t champ, TGenreValeurChamp genre, TValeurChamp& valeur)>;
  using TEcrire = std::function<bool(int32_t champ, uint16_t operation, const TValeurChamp& valeur)>;
  TSourceChamps() = default;
  TSourceChamps(TLire lire, TEcrire ecrire) : Lire(std::move(lire)), Ecrire(std::move(ecrire)) {}
  TLire Lire;
  TEcrire Ecrire;
  std::function<void(int32_t champ, TGenreValeurChamp genre, std::vector<TValeurChamp>& valeurs)> LireValeurs;
  std::string TexteDifferents;   // screen text
};
// Sets (or replaces) the source of `table` for `proprietaire`'s bound controls.
void DefinirSourceChamps(TComponent& proprietaire, const std::string& table, TSourceChamps source);

// Called by the builder for each bound row: throws `EDescriptionFiche` for an unknown converter.
void AjouterChampLie(TComponent& proprietaire, TControl& controle, const TLiaisonChamp& liaison,
                     const std::string& nomFiche);

// Copies the fields of `table` ("" every table) into their controls, in declared order. Throws
// `EDescriptionFiche` when a table has no source.
void AfficherChampsLies(TComponent& proprietaire, const std::string& table = "");
// The control's field as the control shows it (false: no record, records that differ, or the
// control is not bound).
bool LireChampLie(TComponent& proprietaire, const TControl& controle, std::string& ecran);
// The control's field as stored (false: no record, records that differ, or the control is not
// bound).
bool LireValeurLiee(TComponent& proprietaire, const TControl& controle, TValeurChamp& valeur);
// Writes `ecran` (a text as the control shows it) to the control's field when it differs from
// the stored value as shown and converts to another value, then shows the field as stored. False when the control is not bound, the converter
// refuses the text or the source refuses the write; true also when nothing differed.
bool EcrireChampLie(TComponent& proprietaire, const TControl& controle, const std::string& ecran);
// Writes what the control shows now (an edit's text, a box's check, the record of a reference
// combo's selected item), as `EcrireChampLie` does: the handler of a choice that takes effect at
// once (a combo's change).
bool EcrireControleLie(TComponent& proprietaire, const TControl& controle);
// The same with the stored value itself (a date a chooser answered, a record a list gave).
bool EcrireValeurLiee(TComponent& proprietaire, const TControl& controle, const TValeurChamp& valeur);
// Writes every bound control of `table` ("" every table) whose text differs from its field;
// answers false when one was refused (the others are written).
bool ValiderChampsLies(TComponent& proprietaire, const std::string& table = "");
// The text a control of `proprietaire`'s bindings shows now (its caption, text, position or check;
// "" for a grey box).
std::string TexteControleLie(const TControl& controle);

}  // namespace korvale
