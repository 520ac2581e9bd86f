#include "domain/structure/ContexteRequete.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "foundation/values/TexteCourt.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

TContexteRequete::TContexteRequete(TTableDomaine& table, const TRequeteTable& ligne, uint32_t code,
                                   uint32_t parametre, uint32_t longueur, const void* donnees)
    : table_(&table), ligne_(ligne), code_(code), parametre_(parametre), donnees_(static_cast<const uint8_t*>(donnees)),
      longueur_(donnees != nullptr ? longueur : 0), lecteur_(donnees, longueur_) {}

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
      v.Taille = Table().DispositionCourante().Taille;
      v.Octets = lecteur_.Prendre(v.Taille);
      break;
    case TGenreLu::Champ:
    case TGenreLu::ChampEnParametre: {
      uint16_t largeur = Table().LargeurFichier(c.Champ);
      if (largeur == 0) return false;
      // The value in file form in a buffer of the field's width, zero-filled after what came.
      std::vector<uint8_t> fichier(std::max<size_t>(largeur, 4), 0);
      if (c.Genre == TGenreLu::ChampEnParametre) {
        octets_le::EcrireU32(fichier.data(), parametre_);
        largeur = std::min<uint16_t>(largeur, 4);
      } else if (c.TexteCourt && Table().Description().Champs[size_t(c.Champ)].Nature.Genre == TGenreChamp::Texte) {
        // A text alone may come as its length byte and its characters only.
        const uint8_t n = lecteur_.U8();
        const uint8_t* caracteres = lecteur_.Prendre(std::min<uint32_t>(n, largeur - 1u));
        if (!lecteur_.Ok()) return false;
        fichier[0] = n;
        std::memcpy(fichier.data() + 1, caracteres, std::min<uint32_t>(n, largeur - 1u));
      } else if (!lecteur_.Lire(fichier.data(), largeur)) {
        return false;
      }
      if (article_.empty()) article_.assign(Table().Description().TailleMemoire, 0);
      v.Memoire = Table().Description().Champs[size_t(c.Champ)].Offset;
      return Table().LireValeurChamp(c.Champ, fichier.data(), largeur, article_.data());
    }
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
    case TGenreLu::Champ: {
      const TGenreChamp genre = Table().Description().Champs[size_t(c.Champ)].Nature.Genre;
      return genre == TGenreChamp::Valeur || genre == TGenreChamp::Reference;
    }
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

bool TContexteRequete::LireListe() { return LireListe(Table(), Liste()); }

bool TContexteRequete::LireListe(const TTableDomaine& table, TListeNumeros& liste) {
  const uint32_t n = lecteur_.U32();
  if (!lecteur_.Ok() || n > lecteur_.Reste() / 4) return false;
  for (uint32_t i = 0; i < n; ++i)
    if (const uint32_t numero = table.DonnerReference(lecteur_.U32())) AjouterEnFinDeListeNumeros(numero, liste);
  return true;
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

bool TContexteRequete::PourChaque(const std::function<bool()>& action) {
  Table().TraiterListe(Liste(), Operation(), action);
  return true;
}

uint32_t TContexteRequete::ReferenceDe(const char* extension, uint32_t ident) {
  const TTableDomaine* table = DonnerTableDomaine(extension);
  return ident != 0 && table != nullptr ? table->DonnerReference(ident) : 0;
}

void TContexteRequete::Repondre(uint8_t succes) {
  // Rows open their own brackets: outside any, the answer opens the code's (it leaves from the
  // outermost bracket only).
  std::optional<TTraitementEnCours> traitement;
  if (DonnerProfondeurTraitement() == 0) traitement.emplace(code_);
  EnvoyerReponseRequete(code_, succes, static_cast<uint32_t>(reponse_.size()), reponse_.data(), false);
}

bool SupprimerIdentsRecus(TContexteRequete& r, bool (*supprimer)()) {
  TLecteurOctets& lecteur = r.Lecteur();
  const uint32_t n = lecteur.U32();
  if (!lecteur.Ok() || n > lecteur.Reste() / 4) return false;
  std::vector<uint32_t> idents(n);
  for (uint32_t& ident : idents) ident = lecteur.U32();
  if (n == 0) return true;
  TTableDomaine& t = r.Table();
  TTraitementEnCours traitement(r.Code());
  std::vector<uint32_t> absents;
  {
    TTableDomaine::TPosition position(t);
    TModificationBase modification;
    for (uint32_t ident : idents) {
      if (t.RechercherParIdent(ident))
        supprimer();
      else
        absents.push_back(ident);
    }
  }
  r.Reponse().U32(static_cast<uint32_t>(absents.size()));
  for (uint32_t ident : absents) r.Reponse().U32(ident);
  r.Repondre(1);
  return true;
}

}  // namespace korvale
