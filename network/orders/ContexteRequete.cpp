#include "network/orders/ContexteRequete.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "foundation/values/TexteCourt.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

TContexteRequete::TContexteRequete(const TRequeteTable& ligne, uint32_t code, uint32_t parametre, uint32_t longueur,
                                   const void* donnees)
    : table_(nullptr), ligne_(ligne), code_(code), parametre_(parametre), donnees_(static_cast<const uint8_t*>(donnees)),
      longueur_(donnees != nullptr ? longueur : 0), lecteur_(donnees, longueur_) {}

TTableDomaine& TContexteRequete::Table() const {
  if (table_ == nullptr) throw std::logic_error("TContexteRequete : ligne sans table");
  return *table_;
}

std::string_view TContexteRequete::Suite() const noexcept {
  const size_t lus = lecteur_.Ok() ? lecteur_.Lus() : longueur_;
  return {reinterpret_cast<const char*>(donnees_) + lus, longueur_ - lus};
}

namespace {
float SimpleDeBits(uint32_t bits) {
  float simple;
  std::memcpy(&simple, &bits, sizeof simple);
  return simple;
}
}  // namespace

float TContexteRequete::Simple(size_t i) const { return SimpleDeBits(valeurs_[i].Entier); }

bool TContexteRequete::LireChamp(const TChampRequete& c, TValeurLue& v) {
  switch (c.Genre) {
    case TGenreLu::Octet:
      v.Entier = lecteur_.U8();
      break;
    case TGenreLu::Mot:
      v.Entier = lecteur_.U16();
      break;
    case TGenreLu::Entier:
      v.Entier = lecteur_.U32();
      break;
    case TGenreLu::Reel:
      v.Reel = lecteur_.Double();
      break;
    case TGenreLu::Simple:
      v.Entier = lecteur_.U32();  // its bits, kept as they came
      v.Reel = SimpleDeBits(v.Entier);
      break;
    case TGenreLu::Long:
      if (const uint8_t* o = lecteur_.Prendre(8)) v.Long = static_cast<int64_t>(octets_le::LireU64(o));
      break;
    case TGenreLu::Suite:
      break;
    case TGenreLu::Texte:
      v.Taille = static_cast<uint16_t>(c.Taille + 1);
      v.Octets = lecteur_.Prendre(v.Taille);
      break;
    case TGenreLu::TexteCompte: {
      const uint8_t n = lecteur_.U8();
      v.Taille = std::min<uint16_t>(n, c.Taille);
      v.Octets = lecteur_.Prendre(v.Taille);
      break;
    }
    case TGenreLu::Octets:
    case TGenreLu::TexteTermine:
    case TGenreLu::Codee:
      v.Taille = c.Taille;
      v.Octets = lecteur_.Prendre(c.Taille);
      break;
    case TGenreLu::Bourrage:
      lecteur_.Sauter(c.Taille);
      break;
    case TGenreLu::Reference:
      v.Entier = lecteur_.U32();
      if (lecteur_.Ok()) v.Reference = ReferenceDe(c.Table, v.Entier);
      break;
    case TGenreLu::Article:
    case TGenreLu::Champ:
    case TGenreLu::ChampEnParametre:
      return lireChampTable_ != nullptr && (this->*lireChampTable_)(c, v);
  }
  return lecteur_.Ok();
}

// A row whose layout is one value (a number, or the change of a field that is no text) and that
// runs once: its data is that value and nothing else. Layouts of texts or of several fields, and
// rows with an ident buffer after the layout, keep what follows for their routine.
bool TContexteRequete::EstValeurSeule() const {
  if (ligne_.Disposition.size() != 1 || (ligne_.Forme != TFormeRequete::Table && ligne_.Forme != TFormeRequete::Parametre))
    return false;
  const TChampRequete& c = ligne_.Disposition[0];
  switch (c.Genre) {
    case TGenreLu::Octet:
    case TGenreLu::Mot:
    case TGenreLu::Entier:
    case TGenreLu::Reel:
    case TGenreLu::Simple:
    case TGenreLu::Long:
      return true;
    case TGenreLu::Champ:
      return champTableSeul_ != nullptr && (this->*champTableSeul_)(c);
    default:
      return false;
  }
}

bool TContexteRequete::LireDisposition() {
  for (size_t i = 0; i < ligne_.Disposition.size(); ++i)
    if (!LireChamp(ligne_.Disposition[i], valeurs_[i])) return false;
  // Data longer than a one-value layout is refused as data that stops short is.
  if (lecteur_.Ok() && EstValeurSeule() && lecteur_.Reste() != 0) return false;
  return lecteur_.Ok();
}

std::string TContexteRequete::Texte(size_t i) const {
  const TValeurLue& v = valeurs_[i];
  if (v.Octets == nullptr) return {};
  const TGenreLu genre = ligne_.Disposition[i].Genre;
  if (genre == TGenreLu::Texte) return LireTexteCourt(v.Octets, v.Taille - 1u);
  if (genre == TGenreLu::TexteTermine) {
    const auto* texte = reinterpret_cast<const char*>(v.Octets);
    return std::string(texte, strnlen(texte, v.Taille - 1u));
  }
  return std::string(reinterpret_cast<const char*>(v.Octets), v.Taille);
}

const uint8_t* TContexteRequete::Valeur(size_t i) const { return article_.data() + valeurs_[i].Memoire; }

uint32_t TContexteRequete::ReferenceDe(const char* extension, uint32_t ident) {
  const auto reference = TablesDesLignes().Reference;
  return ident != 0 && extension != nullptr && reference != nullptr ? reference(extension, ident) : 0;
}

void TContexteRequete::Repondre(uint8_t succes) {
  // Rows open their own brackets: outside any, the answer opens the code's (it leaves from the
  // outermost bracket only).
  std::optional<TTraitementEnCours> traitement;
  if (DonnerProfondeurTraitement() == 0) traitement.emplace(code_);
  EnvoyerReponseRequete(code_, succes, static_cast<uint32_t>(reponse_.size()), reponse_.data(), false);
}

}  // namespace korvale
