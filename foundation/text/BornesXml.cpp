/*
 * Scans XML bytes one at a time through a state machine and stops at the first count past its
 * limit or the first refused declaration. Ajouter feeds Octet, which calls OuvrirElement,
 * FermerBalise and FinirMot at the points where something must be counted or judged. The stack of
 * open elements gives the depth and each parent's child count, while retour_ remembers whether
 * markup returns to content or to a document type's internal subset. A refusal is final for the
 * object, and state survives between calls, so a document needs its own instance and its pieces in
 * order.
 */
#include "foundation/text/BornesXml.h"

namespace korvale {

namespace {

constexpr size_t kLongueurNomRetenue = 64;  // the bytes of a name a refusal shows
constexpr size_t kLongueurMotRetenue = 10;  // longer than any keyword of a declaration

bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool EstLettreMajuscule(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

TBornesXml::TBornesXml(const TLimitesXml& limites) : limites_(limites) {}

bool TBornesXml::Refuser(std::string raison) {
  raison_ = std::move(raison);
  // A non-empty depassement_ is also the mark that makes Ajouter refuse further bytes, which
  // freezes ligne_ at the refusal.
  depassement_ = raison_ + " \xE0 la ligne " + std::to_string(ligne_);
  return false;
}

bool TBornesXml::Depasser(const char* quoi, uint64_t limite, std::string_view nom) {
  std::string raison = "plus de " + std::to_string(limite) + " " + quoi;
  if (!nom.empty()) raison.append(" ").append(nom);
  return Refuser(std::move(raison));
}

bool TBornesXml::OuvrirElement() {
  // The increment comes before the test of the limit, so Elements() is right even when the limit
  // is 0.
  if (++elements_ > limites_.Elements && limites_.Elements != 0) return Depasser("\xE9l\xE9ments", limites_.Elements);
  // The new element is not on the stack yet, so the top is its parent. With a limit of 2, the
  // third child is refused.
  uint64_t& enfants = niveaux_.empty() ? enfantsRacine_ : niveaux_.back().Enfants;
  if (++enfants > limites_.EnfantsParElement && limites_.EnfantsParElement != 0) {
    if (niveaux_.empty()) return Depasser("\xE9l\xE9ments \xE0 la racine du document", limites_.EnfantsParElement);
    return Depasser("\xE9l\xE9ments dans", limites_.EnfantsParElement, niveaux_.back().Nom);
  }
  attributs_ = 0;
  return true;
}

bool TBornesXml::FermerBalise(bool vide) {
  etat_ = TEtat::Texte;
  dansNom_ = false;
  // An empty element has no end tag to pop it, so it is not pushed and does not count towards the
  // depth: with a limit of 2, <a><b><c/> passes and <a><b><c> is refused.
  if (vide) return true;
  niveaux_.push_back({0, nom_});
  if (limites_.Profondeur != 0 && niveaux_.size() > limites_.Profondeur)
    return Depasser("niveaux d'\xE9l\xE9ments", limites_.Profondeur);
  return true;
}

// The keyword of a declaration is whole: a document type, or what its internal subset declares.
bool TBornesXml::FinirMot() {
  etat_ = TEtat::Declaration;
  guillemet_ = 0;
  // Here retour_ tells where the declaration stands: DOCTYPE is judged in the content, ATTLIST and
  // ENTITY inside the internal subset.
  if (retour_ == TEtat::Texte) {
    if (mot_ == "DOCTYPE" && limites_.SansDeclarationDeType)
      return Refuser("d\xE9" "claration de type de document (DOCTYPE) refus\xE9" "e");
  } else if (mot_ == "ATTLIST") {
    return Refuser("d\xE9" "claration d'attributs (ATTLIST) refus\xE9" "e");
  } else if (mot_ == "ENTITY") {
    return Refuser("d\xE9" "claration d'entit\xE9 (ENTITY) refus\xE9" "e");
  }
  return true;
}

inline bool TBornesXml::Octet(char c) {
  if (c == '\n') ++ligne_;
  switch (etat_) {
    case TEtat::Texte:
      if (c == '<') etat_ = TEtat::Chevron;
      break;
    case TEtat::Chevron:
      if (c == '!') {
        etat_ = TEtat::Exclamation;
      } else if (c == '?') {
        etat_ = TEtat::Instruction;
        // Cleared so that the opening "?" cannot also serve as the closing one in "<?>".
        precedent_ = 0;
      } else if (retour_ == TEtat::SousEnsemble) {
        etat_ = TEtat::SousEnsemble;  // no element inside a document type: the parser refuses it
      } else if (c == '/') {
        etat_ = TEtat::BaliseFin;
      } else {
        if (!OuvrirElement()) return false;
        etat_ = TEtat::Balise;
        precedent_ = c;
        nom_.assign(1, c);
        dansNom_ = true;
        // In "<>" the first byte already ends the tag; without this, the text after it would be
        // scanned as attributes.
        if (c == '>' && !FermerBalise(false)) return false;
      }
      break;
    case TEtat::Exclamation:
      suite_ = 0;
      if (c == '-') {
        etat_ = TEtat::ExclamationTiret;
      } else if (c == '[' && retour_ == TEtat::Texte) {
        // The single "[" is enough: the letters of "CDATA[" are passed over as part of the
        // section.
        etat_ = TEtat::CData;
      } else if (c == '>') {
        etat_ = retour_;
      } else {
        mot_.assign(1, c);
        etat_ = TEtat::Mot;
      }
      break;
    case TEtat::ExclamationTiret:
      if (c == '-') {
        etat_ = TEtat::Commentaire;
      } else {
        mot_.clear();
        etat_ = TEtat::Declaration;
        guillemet_ = 0;
      }
      break;
    case TEtat::Commentaire:
    case TEtat::CData: {
      // "-->" ends a comment, "]]>" a CDATA section.
      const char fin = etat_ == TEtat::Commentaire ? '-' : ']';
      // Counts the run of closing characters, so a longer run such as "--->" still ends the
      // comment, while any other byte starts the count again.
      if (c == fin)
        ++suite_;
      else if (c == '>' && suite_ >= 2)
        etat_ = etat_ == TEtat::Commentaire ? retour_ : TEtat::Texte;
      else
        suite_ = 0;
      break;
    }
    case TEtat::Mot:
      if (EstLettreMajuscule(c)) {
        // Letters past the cap are dropped, but the kept 10 already exceed the 7 of DOCTYPE or
        // ATTLIST, so a longer word does not match them.
        if (mot_.size() < kLongueurMotRetenue) mot_ += c;
        break;
      }
      if (!FinirMot()) return false;
      // A newline was already counted on entry, so it is passed on as a space to keep ligne_
      // exact. Other bytes matter as they are: in "<!DOCTYPE>" the ">" ends both the keyword and
      // the declaration.
      return Octet(c == '\n' ? ' ' : c);  // the byte after the keyword belongs to the declaration
    case TEtat::Declaration:
      // Inside quotes, ">" and "[" are plain content and must not end the declaration or open a
      // subset.
      if (guillemet_ != 0) {
        if (c == guillemet_) guillemet_ = 0;
      } else if (c == '"' || c == '\'') {
        guillemet_ = c;
      } else if (c == '[' && retour_ == TEtat::Texte) {
        // Both are set so that comments, instructions and declarations inside the subset come back
        // to it rather than to the content.
        etat_ = retour_ = TEtat::SousEnsemble;  // the internal subset of a document type
      } else if (c == '>') {
        etat_ = retour_;
      }
      break;
    case TEtat::SousEnsemble:
      // Between the declarations of a document type's internal subset, up to its "]".
      if (c == '<') {
        etat_ = TEtat::Chevron;
      } else if (c == ']') {
        // Restored before the rest of the DOCTYPE is read, so that its final ">" leads back to the
        // content.
        retour_ = TEtat::Texte;
        etat_ = TEtat::Declaration;
        guillemet_ = 0;
      }
      break;
    case TEtat::Instruction:
      // Compared before precedent_ is updated, since the test needs the byte before ">".
      if (c == '>' && precedent_ == '?') etat_ = retour_;
      precedent_ = c;
      break;
    case TEtat::Balise:
      if (dansNom_) {
        if (!EstBlanc(c) && c != '/' && c != '>' && c != '=') {
          if (nom_.size() < kLongueurNomRetenue) nom_ += c;
          precedent_ = c;
          break;
        }
        dansNom_ = false;
      }
      if (c == '"' || c == '\'') {
        guillemet_ = c;
        etat_ = TEtat::BaliseGuillemet;
      } else if (c == '=') {
        // Attributes are counted by their "=" outside quotes: with a limit of 2, <a b="1" c="2"
        // d="3"> is refused at the third one.
        if (limites_.AttributsParElement != 0 && ++attributs_ > limites_.AttributsParElement)
          return Depasser("attributs sur", limites_.AttributsParElement, nom_);
        precedent_ = c;
      } else if (c == '>') {
        // Blanks do not update precedent_, so "<a / >" is taken as empty just like "<a/>".
        if (!FermerBalise(precedent_ == '/')) return false;
      } else if (!EstBlanc(c)) {
        precedent_ = c;
      }
      break;
    case TEtat::BaliseGuillemet:
      if (c == guillemet_) {
        etat_ = TEtat::Balise;
        // Records the closing quote, so a value ending in "/" does not make the tag look empty.
        precedent_ = c;
      }
      break;
    case TEtat::BaliseFin:
      if (c == '>') {
        // Names are not compared, and an end tag with nothing open is ignored, so the stack cannot
        // underflow.
        if (!niveaux_.empty()) niveaux_.pop_back();
        etat_ = TEtat::Texte;
      }
      break;
  }
  return true;
}

bool TBornesXml::Ajouter(std::string_view octets) {
  if (!depassement_.empty()) return false;
  for (const char c : octets)
    if (!Octet(c)) return false;
  return true;
}

}  // namespace korvale
