#include "foundation/text/BornesXml.h"

namespace korvale {

bool TBornesXml::Depasser(const char* quoi, uint64_t limite) {
  depassement_ = "plus de " + std::to_string(limite) + " " + quoi;
  return false;
}

bool TBornesXml::OuvrirElement() {
  if (++elements_ > limites_.Elements && limites_.Elements != 0) return Depasser("\xE9l\xE9ments", limites_.Elements);
  uint64_t& enfants = enfants_.empty() ? enfantsRacine_ : enfants_.back();
  if (++enfants > limites_.EnfantsParElement && limites_.EnfantsParElement != 0)
    return Depasser("\xE9l\xE9ments dans un m\xEAme \xE9l\xE9ment", limites_.EnfantsParElement);
  attributs_ = 0;
  return true;
}

bool TBornesXml::FermerBalise(bool vide) {
  etat_ = TEtat::Texte;
  if (vide) return true;
  enfants_.push_back(0);
  if (limites_.Profondeur != 0 && enfants_.size() > limites_.Profondeur)
    return Depasser("niveaux d'\xE9l\xE9ments", limites_.Profondeur);
  return true;
}

bool TBornesXml::Ajouter(std::string_view octets) {
  if (!depassement_.empty()) return false;
  for (const char c : octets) {
    switch (etat_) {
      case TEtat::Texte:
        if (c == '<') etat_ = TEtat::Chevron;
        break;
      case TEtat::Chevron:
        if (c == '!') {
          etat_ = TEtat::Exclamation;
        } else if (c == '?') {
          etat_ = TEtat::Instruction;
          precedent_ = 0;
        } else if (c == '/') {
          etat_ = TEtat::BaliseFin;
        } else {
          if (!OuvrirElement()) return false;
          etat_ = TEtat::Balise;
          precedent_ = c;
          if (c == '>' && !FermerBalise(false)) return false;
        }
        break;
      case TEtat::Exclamation:
        suite_ = 0;
        crochets_ = 0;
        guillemet_ = 0;
        etat_ = c == '-' ? TEtat::ExclamationTiret : c == '[' ? TEtat::CData : c == '>' ? TEtat::Texte : TEtat::Declaration;
        break;
      case TEtat::ExclamationTiret:
        etat_ = c == '-' ? TEtat::Commentaire : TEtat::Declaration;
        break;
      case TEtat::Commentaire:
      case TEtat::CData: {
        // "-->" ends a comment, "]]>" a CDATA section.
        const char fin = etat_ == TEtat::Commentaire ? '-' : ']';
        if (c == fin)
          ++suite_;
        else if (c == '>' && suite_ >= 2)
          etat_ = TEtat::Texte;
        else
          suite_ = 0;
        break;
      }
      case TEtat::Declaration:
        if (guillemet_ != 0) {
          if (c == guillemet_) guillemet_ = 0;
        } else if (c == '"' || c == '\'') {
          guillemet_ = c;
        } else if (c == '[') {
          ++crochets_;
        } else if (c == ']') {
          if (crochets_ > 0) --crochets_;
        } else if (c == '>' && crochets_ == 0) {
          etat_ = TEtat::Texte;
        }
        break;
      case TEtat::Instruction:
        if (c == '>' && precedent_ == '?') etat_ = TEtat::Texte;
        precedent_ = c;
        break;
      case TEtat::Balise:
        if (c == '"' || c == '\'') {
          guillemet_ = c;
          etat_ = TEtat::BaliseGuillemet;
        } else if (c == '=') {
          if (limites_.AttributsParElement != 0 && ++attributs_ > limites_.AttributsParElement)
            return Depasser("attributs sur un \xE9l\xE9ment", limites_.AttributsParElement);
          precedent_ = c;
        } else if (c == '>') {
          if (!FermerBalise(precedent_ == '/')) return false;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
          precedent_ = c;
        }
        break;
      case TEtat::BaliseGuillemet:
        if (c == guillemet_) {
          etat_ = TEtat::Balise;
          precedent_ = c;
        }
        break;
      case TEtat::BaliseFin:
        if (c == '>') {
          if (!enfants_.empty()) enfants_.pop_back();
          etat_ = TEtat::Texte;
        }
        break;
    }
  }
  return true;
}

}  // namespace korvale
