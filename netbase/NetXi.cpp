#include "netbase/NetXi.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/text/Traduction.h"
#include "netbase/NotificationsModification.h"

namespace korvale {
namespace {

uint32_t Lire32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void Ecrire32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

bool EstTrou(const uint8_t* p, uint32_t taille) {
  for (uint32_t i = 0; i < taille; ++i)
    if (p[i] != 0xFF) return false;
  return true;
}

TErreur* Erreur(const std::string& message) { return new TErreur(message); }

std::string Texte(int64_t n) { return std::to_string(n); }

// Pushes the table's position and pops it when leaving, whatever the way out.
class TPositionSauvee {
 public:
  explicit TPositionSauvee(PXi xi) : xi_(xi) { EmpilerPositionXi(xi_); }
  ~TPositionSauvee() { DepilerPositionXi(xi_); }
  TPositionSauvee(const TPositionSauvee&) = delete;
  TPositionSauvee& operator=(const TPositionSauvee&) = delete;

 private:
  PXi xi_;
};

}  // namespace

// ---------------------------------------------------------------- writer

TEcrivainFichierTranche::TEcrivainFichierTranche(const std::string& chemin)
    : fd_(::open(chemin.c_str(), O_RDWR | O_CLOEXEC)) {}

TEcrivainFichierTranche::~TEcrivainFichierTranche() {
  if (fd_ >= 0) ::close(fd_);
}

bool TEcrivainFichierTranche::EcrireA(int64_t offset, const uint8_t* donnees, uint32_t taille) {
  if (fd_ < 0 || offset < 0) return false;
  uint32_t fait = 0;
  while (fait < taille) {
    const ssize_t n = ::pwrite(fd_, donnees + fait, taille - fait, offset + fait);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    fait += static_cast<uint32_t>(n);
  }
  return true;
}

// ---------------------------------------------------------------- modification record

std::vector<uint8_t> TEnregistrementModification::VersOctets() const {
  std::vector<uint8_t> o(TAILLE_ENREGISTREMENT_MODIFICATION, 0);
  const size_t l = std::min<size_t>(origine.size(), 19);
  o[0] = static_cast<uint8_t>(l);
  std::memcpy(o.data() + 1, origine.data(), l);
  o[20] = commande;
  Ecrire32(o.data() + 28, designation);
  std::memcpy(o.data() + 32, donnees.data(), std::min<size_t>(donnees.size(), 2048));
  return o;
}

bool TEnregistrementModification::DepuisOctets(const uint8_t* octets, size_t taille) {
  if (octets == nullptr || taille != TAILLE_ENREGISTREMENT_MODIFICATION || octets[0] > 19) return false;
  origine.assign(reinterpret_cast<const char*>(octets + 1), octets[0]);
  commande = octets[20];
  designation = Lire32(octets + 28);
  donnees.assign(octets + 32, octets + TAILLE_ENREGISTREMENT_MODIFICATION);
  return true;
}

// ---------------------------------------------------------------- table

TNetXi::TNetXi(PXi* handle, int32_t tailleArticleFichier, const std::string& nom, uint32_t debutDonnees,
               uint8_t modeCompteur, IControleNetXi* controle)
    : handle_(handle),
      taille_(tailleArticleFichier > 0 ? tailleArticleFichier : 1),
      nom_(nom),
      debut_(debutDonnees),
      modeCompteur_(modeCompteur),
      controle_(controle),
      tampon_(static_cast<size_t>(taille_), 0),
      trous_(new TTableauIndices(16)) {}

TNetXi::~TNetXi() { DetruireXi(copieSauvee_); }

void TNetXi::DefinirProcedures(TConversion netXiVersXi, TConversion xiVersNetXi, TRecherche chercherParPosition,
                               TRecherche chercherParIdent) {
  netXiVersXi_ = std::move(netXiVersXi);
  xiVersNetXi_ = std::move(xiVersNetXi);
  chercherParPosition_ = std::move(chercherParPosition);
  chercherParIdent_ = std::move(chercherParIdent);
}

int64_t TNetXi::DonnerOffsetFichier(int64_t position) const {
  return int64_t(debut_) + DonnerTailleEntete() + position * taille_;
}

int64_t TNetXi::DonnerPositionFichier(int64_t offset) const {
  return (offset - int64_t(debut_) - DonnerTailleEntete()) / taille_;  // truncates toward zero
}

bool TNetXi::EstPositionDeTranche(uint32_t offset) const {
  const int64_t relatif = int64_t(offset) - debut_ - DonnerTailleEntete();
  if (relatif < taille_ || relatif % taille_ != 0) return false;
  const int64_t slots = int64_t(DonnerNombreArticles()) + trous_->DonnerNombre();
  return relatif / taille_ <= slots;
}

void TNetXi::Journal(const std::string& message, const std::string& texte) {
  if (controle_ != nullptr) controle_->Journaliser(message, texte);
}

TErreur* TNetXi::DeserialiserArticle(const uint8_t* fichier, uint8_t* memoire, uint8_t commande) {
  if (!netXiVersXi_) return Erreur("TNetXi.DeserialiserArticle : ProcConvertionNetXiToXi non assign\xE9");
  if (!netXiVersXi_(fichier, memoire, commande))
    return Erreur("TNetXi.DeserialiserArticle : " + nom_ + " : erreur de conversion");
  return nullptr;
}

TErreur* TNetXi::SerialiserArticle(const uint8_t* memoire, uint8_t* fichier, uint8_t commande) {
  if (!xiVersNetXi_)
    return Erreur(nom_ + " TNetXi.SerialiserArticle : ProcConvertionXiToNetXi non assign\xE9");
  if (!xiVersNetXi_(memoire, fichier, commande))
    return Erreur("TNetXi.SerialiserArticle : " + nom_ + " : erreur de conversion");
  return nullptr;
}

// ---------------------------------------------------------------- reading and writing the slice

TErreur* TNetXi::LireArticle(const uint8_t* slot, uint32_t position, TResultat*& erreur) {
  PXi xi = DonnerXi();
  if (EstTrou(slot, static_cast<uint32_t>(taille_))) {
    trous_->AjouterTrie(position);
    return nullptr;
  }
  const std::string titre = "LireArticle " + nom_ + " : Erreur de convertion";
  LireArticleXi(xi, 0);
  if (TErreur* e = DeserialiserArticle(slot, xi, CM_Creation)) {
    CumulerErreur(e, erreur, titre);
    LireArticleXi(xi, 0);
    return nullptr;
  }
  const uint32_t ident = Lire32(xi + 4);
  if (ident == 0) {
    CumulerErreur(Erreur("LireArticle " + nom_ + " : Ident = 0"), erreur, titre);
    LireArticleXi(xi, 0);
    return nullptr;
  }
  if (modeCompteur_ == 1 && ident > compteur_) compteur_ = ident;
  Ecrire32(xi, position);
  if (!AjouterXi(xi)) {
    LireArticleXi(xi, 0);
    return Erreur("LireArticle " + nom_ + " : Erreur de cr\xE9" "ation");
  }
  return nullptr;
}

TErreur* TNetXi::LireTranche(const uint8_t* octets, size_t taille) {
  PXi xi = DonnerXi();
  if (xi == nullptr) return Erreur("NetXi non assign\xE9");
  TResultat* erreur = nullptr;
  trous_->Vider();
  const uint64_t s = static_cast<uint64_t>(taille_);
  uint64_t p = uint64_t(debut_) + DonnerTailleEntete() + s;  // after the header block
  if (p > taille) return Erreur("LireDonnee " + nom_ + " : fichier tronqu\xE9");
  const std::string titre = "LireDonnee " + nom_ + " : Erreur chargement";
  while (p + 1 < taille) {
    if (p + s > taille || p + s > 0xFFFFFFFFull) {
      CumulerErreur(Erreur("LireArticle " + nom_ + " : article tronqu\xE9 \xE0 la position " + Texte(int64_t(p))),
                    erreur, titre);
      break;
    }
    if (TErreur* e = LireArticle(octets + p, static_cast<uint32_t>(p), erreur)) CumulerErreur(e, erreur, titre);
    p += s;
  }
  return static_cast<TErreur*>(erreur);
}

TErreur* TNetXi::EcrireTranche(std::vector<uint8_t>& sortie, bool sauvegarde) {
  PXi xi = DonnerXi();
  sortie.assign(DonnerTailleEntete(), 0);
  sortie.insert(sortie.end(), static_cast<size_t>(taille_), 0xFF);
  if (xi == nullptr) return nullptr;
  TResultat* erreur = nullptr;
  const uint32_t nombre = DonnerNombreArticles();
  uint32_t ecrits = 0;
  {
    TPositionSauvee position(xi);
    if (!actif_) {
      const std::string titre = "Erreur \xE9" "criture donn\xE9" "es de la table " + nom_;
      // Numbers first: re-addressing a record rewrites it, which must not disturb the walk.
      std::vector<uint32_t> numeros;
      for (bool ok = LirePremierXi(xi, 1); ok; ok = LireSuivantXi(xi, 1)) numeros.push_back(DonnerNumeroCourantXi(xi));
      for (uint32_t numero : numeros) {
        LireArticleXi(xi, numero);
        const uint64_t p = uint64_t(debut_) + sortie.size();
        std::fill(tampon_.begin(), tampon_.end(), 0);
        if (TErreur* e = SerialiserArticle(xi, tampon_.data(), CM_Modification)) {
          CumulerErreur(e, erreur, titre);
          continue;
        }
        if (sauvegarde) {
          Ecrire32(xi, static_cast<uint32_t>(p));
          ModifierXi(xi);
        }
        sortie.insert(sortie.end(), tampon_.begin(), tampon_.end());
        ++ecrits;
      }
      if (ecrits != nombre)
        CumulerErreur(Erreur("Erreur \xE9" "criture fichier : " + Texte(ecrits) + " articles \xE9" "crits sur " +
                             Texte(nombre)),
                      erreur, titre);
    }
    if (sauvegarde && !actif_ && erreur == nullptr) trous_->Vider();
  }
  return static_cast<TErreur*>(erreur);
}

TErreur* TNetXi::EnregistrerFichier(const std::string& chemin, const std::vector<uint8_t>& enteteFichier) {
  if (enteteFichier.size() != debut_)
    return Erreur(nom_ + " : en-t\xEAte de fichier de " + Texte(int64_t(enteteFichier.size())) + " octets, " +
                  Texte(debut_) + " attendus");
  std::vector<uint8_t> tranche;
  // The slice is built without re-addressing: the records move only once the file is whole.
  if (TErreur* e = EcrireTranche(tranche, false)) return e;
  const std::string temporaire = chemin + ".tmp";
  FILE* f = std::fopen(temporaire.c_str(), "wb");
  if (f == nullptr) return Erreur("Impossible de cr\xE9" "er le fichier " + temporaire + " : " + std::strerror(errno));
  bool ok = std::fwrite(enteteFichier.data(), 1, enteteFichier.size(), f) == enteteFichier.size() &&
            std::fwrite(tranche.data(), 1, tranche.size(), f) == tranche.size() && std::fflush(f) == 0 &&
            ::fsync(fileno(f)) == 0;
  const int erreurEcriture = errno;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(temporaire.c_str(), chemin.c_str()) != 0) {
    const int code = ok ? errno : erreurEcriture;
    std::remove(temporaire.c_str());
    return Erreur("Erreur \xE9" "criture du fichier " + chemin + " : " + std::strerror(code));
  }
  // Now that the file holds the compact slice, the records take their slots.
  return EcrireTranche(tranche, true);
}

// ---------------------------------------------------------------- changes

TErreur* TNetXi::NetModifier(uint8_t commande, uint32_t numero) {
  PXi xi = DonnerXi();
  if (xi == nullptr) {
    Journal("NetXi non assign\xE9", nom_);
    return Erreur("NetXi non assign\xE9");
  }
  const std::string texteCommande = nom_ + " - Commande " + Texte(commande);
  TPositionSauvee position(xi);
  if (!LireArticleXi(xi, numero)) {
    Journal("Netmodifier sur article inexistant", texteCommande);
    return nullptr;
  }
  if (controle_ == nullptr || !controle_->EstEnService()) return nullptr;

  const uint32_t q = Lire32(xi);
  IEcrivainTranche* ecrivain = controle_->OuvrirEcriture();
  if (ecrivain == nullptr) {
    Journal("Pas de fichier dans lequel \xE9" "crire !!", nom_);
    return Erreur("Pas de fichier dans lequel \xE9" "crire !! " + nom_);
  }
  struct TLiberation {
    IControleNetXi* c;
    ~TLiberation() { c->LibererEcriture(); }
  } liberation{controle_};

  uint32_t r = 0;
  if (commande == CM_Creation) {
    if (trous_->DonnerNombre() > 0) {
      r = trous_->DonnerIndice(1);
      trous_->SupprimerALaPosition(1);
    } else {
      const int64_t offset = DonnerOffsetFichier(DonnerNombreArticles());
      if (offset > 0xFFFFFFFFll - taille_) {
        Journal("Position hors de la tranche", texteCommande);
        return Erreur(nom_ + " : position hors de la tranche du fichier (" + Texte(offset) + ")");
      }
      r = static_cast<uint32_t>(offset);
    }
  } else {
    if (trous_->Existe(q)) {
      Journal("Probl\xE8me de trous", texteCommande);
      return Erreur("Probl\xE8me de trous : " + texteCommande);
    }
    if (!EstPositionDeTranche(q)) {
      Journal("Position hors de la tranche", texteCommande + " ; Position = " + Texte(q));
      return Erreur(nom_ + " : position hors de la tranche du fichier (" + Texte(q) + ")");
    }
    r = q;
  }

  if (commande == CM_Suppression) {
    trous_->AjouterTrie(r);
    std::fill(tampon_.begin(), tampon_.end(), 0xFF);
  } else {
    std::fill(tampon_.begin(), tampon_.end(), 0);
    if (TErreur* e = SerialiserArticle(xi, tampon_.data(), commande)) {
      if (commande == CM_Creation) trous_->AjouterTrie(r);  // the slot stays free
      return e;
    }
    Ecrire32(xi, r);
    ModifierXi(xi);
  }

  uint32_t designation = r;
  if (modeIdent_) {
    designation = Lire32(xi + 4);
    if (designation == 0) {
      Journal("En mode ident conversion de position en ident en erreur", nom_ + " - " + Texte(commande));
      return Erreur("En mode ident conversion de position en ident en erreur " + nom_);
    }
  }

  TErreur* resultat = nullptr;
  if (!ecrivain->EcrireA(r, tampon_.data(), static_cast<uint32_t>(taille_))) {
    const std::string texte =
        "Table = " + nom_ + " ; Commande = " + Texte(commande) + "; Position = " + Texte(r);
    Journal("Erreur \xE9" "criture article mode client/radirir", texte);
    resultat = Erreur("Erreur \xE9" "criture article mode client/radirir : " + texte);
  }
  if (commande == CM_Creation && modeCompteur_ == 0) controle_->SignalerParametresModifies();
  controle_->SignalerEcritureEnAttente();
  NotifierModification(commande, numeroTable_, designation, tampon_.data(), static_cast<uint32_t>(taille_));
  return resultat;
}

TErreur* TNetXi::Creer(const uint8_t* tampon, uint32_t& numero) {
  PXi xi = DonnerXi();
  numero = 0;
  if (xi == nullptr) return Erreur("TNetXi.Creer impossible");
  std::vector<uint8_t> copie(tampon, tampon + DonnerTailleArticleXi(xi));
  if (modeCompteur_ == 1) Ecrire32(copie.data() + 4, compteur_ + 1);
  numero = AjouterDepuisXi(xi, copie.data());
  if (numero == 0) return Erreur("TNetXi.Creer impossible");
  if (modeCompteur_ == 1) ++compteur_;
  TErreur* e = NetModifier(CM_Creation, numero);
  if (controle_ != nullptr) controle_->OuvrirSession();
  return e;
}

TErreur* TNetXi::Modifier(uint32_t numero, const uint8_t* tampon) {
  PXi xi = DonnerXi();
  if (xi == nullptr || !ModifierArticleXi(xi, numero, tampon)) return Erreur("TNetXi.Modifier impossible");
  TErreur* e = NetModifier(CM_Modification, numero);
  if (controle_ != nullptr) controle_->OuvrirSession();
  return e;
}

TErreur* TNetXi::Detruire(uint32_t numero) {
  PXi xi = DonnerXi();
  if (xi == nullptr || !EstArticleXi(xi, numero)) return Erreur("TNetXi.Detruire impossible");
  TErreur* e = NetModifier(CM_Suppression, numero);
  if (!SupprimerArticleXi(xi, numero)) return Erreur("TNetXi.Detruire impossible");
  if (controle_ != nullptr) controle_->OuvrirSession();
  return e;
}

TErreur* TNetXi::CreerArticleCourant() {
  PXi xi = DonnerXi();
  if (xi == nullptr) return Erreur("TNetXi.Creer impossible");
  std::vector<uint8_t> copie(xi, xi + DonnerTailleArticleXi(xi));
  RelireArticleCourantXi(xi);
  uint32_t numero = 0;
  TErreur* e = Creer(copie.data(), numero);
  if (numero != 0) LireArticleXi(xi, numero);
  return e;
}

TErreur* TNetXi::ModifierArticleCourant() {
  PXi xi = DonnerXi();
  if (xi == nullptr) return Erreur("TNetXi.Modifier impossible");
  std::vector<uint8_t> copie(xi, xi + DonnerTailleArticleXi(xi));
  const uint32_t numero = DonnerNumeroCourantXi(xi);
  RelireArticleCourantXi(xi);
  TErreur* e = Modifier(numero, copie.data());
  LireArticleXi(xi, numero);
  return e;
}

TErreur* TNetXi::DetruireArticleCourant() { return Detruire(DonnerNumeroCourantXi(DonnerXi())); }

// ---------------------------------------------------------------- saved copy

TErreur* TNetXi::SauverTable() {
  trousSauves_.reset(TTableauIndices::CreateCopie(trous_.get()));
  DetruireXi(copieSauvee_);
  if (DonnerXi() != nullptr) DupliquerXi(DonnerXi(), copieSauvee_);
  return nullptr;
}

TErreur* TNetXi::RestaurerTable(bool conserver) {
  if (!trousSauves_) return Erreur(nom_ + ".RestaurerTable : Impossible de restaurer une table non sauv\xE9" "e");
  if (conserver) {
    trous_.reset(TTableauIndices::CreateCopie(trousSauves_.get()));
  } else {
    trous_ = std::move(trousSauves_);
  }
  if (handle_ != nullptr) {
    DetruireXi(*handle_);
    if (conserver) {
      if (copieSauvee_ != nullptr) DupliquerXi(copieSauvee_, *handle_);
    } else {
      *handle_ = copieSauvee_;
      copieSauvee_ = nullptr;
    }
  }
  return nullptr;
}

TErreur* TNetXi::LibererTableSauvee() {
  if (!trousSauves_) return Erreur(nom_ + ".LibererTableSauvee : Impossible de lib\xE9rer une table non sauv\xE9" "e");
  trousSauves_.reset();
  DetruireXi(copieSauvee_);
  return nullptr;
}

// ---------------------------------------------------------------- designations

bool TNetXi::ChercherParPosition(uint32_t position) { return chercherParPosition_ && chercherParPosition_(position); }
bool TNetXi::ChercherParIdent(uint32_t ident) { return chercherParIdent_ && chercherParIdent_(ident); }

template <class Trouver>
bool TNetXi::Convertir(Trouver trouver, int champ, uint32_t& sortie) {
  sortie = 0;
  PXi xi = DonnerXi();
  if (xi == nullptr) return false;
  TPositionSauvee position(xi);
  if (!trouver()) return false;
  sortie = champ == 0 ? Lire32(xi) : champ == 1 ? Lire32(xi + 4) : DonnerNumeroCourantXi(xi);
  return true;
}

bool TNetXi::PositionDeIdent(uint32_t ident, uint32_t& position) {
  return Convertir([&] { return ChercherParIdent(ident); }, 0, position);
}
bool TNetXi::IdentDePosition(uint32_t position, uint32_t& ident) {
  return Convertir([&] { return ChercherParPosition(position); }, 1, ident);
}
bool TNetXi::PositionDeNumero(uint32_t numero, uint32_t& position) {
  return Convertir([&] { return LireArticleXi(DonnerXi(), numero); }, 0, position);
}
bool TNetXi::NumeroDePosition(uint32_t position, uint32_t& numero) {
  return Convertir([&] { return ChercherParPosition(position); }, 2, numero);
}
bool TNetXi::IdentDeNumero(uint32_t numero, uint32_t& ident) {
  return Convertir([&] { return LireArticleXi(DonnerXi(), numero); }, 1, ident);
}
bool TNetXi::NumeroDeIdent(uint32_t ident, uint32_t& numero) {
  return Convertir([&] { return ChercherParIdent(ident); }, 2, numero);
}

namespace {
template <class Table, class Conversion>
void ConvertirListe(Table& table, const uint32_t* valeurs, uint32_t nombre, Conversion conversion,
                    TListeNumeros& sortie) {
  ReinitialiserListeNumeros(sortie);
  if (table.DonnerXi() == nullptr) return;
  for (uint32_t i = 0; i < nombre; ++i) {
    uint32_t v = 0;
    if ((table.*conversion)(valeurs[i], v)) AjouterEnFinDeListeNumeros(v, sortie);
  }
}
}  // namespace

void TNetXi::NumerosDePositions(const TListeNumeros& positions, TListeNumeros& numeros) {
  ConvertirListe(*this, positions.valeurs, positions.nombre, &TNetXi::NumeroDePosition, numeros);
}
void TNetXi::PositionsDeNumeros(const TListeNumeros& numeros, TListeNumeros& positions) {
  ConvertirListe(*this, numeros.valeurs, numeros.nombre, &TNetXi::PositionDeNumero, positions);
}
void TNetXi::NumerosDeIdents(const TListeNumeros& idents, TListeNumeros& numeros) {
  ConvertirListe(*this, idents.valeurs, idents.nombre, &TNetXi::NumeroDeIdent, numeros);
}
void TNetXi::IdentsDeNumeros(const TListeNumeros& numeros, TListeNumeros& idents) {
  ConvertirListe(*this, numeros.valeurs, numeros.nombre, &TNetXi::IdentDeNumero, idents);
}
void TNetXi::NumerosDeTableauIdents(const TTableauIndices& idents, TListeNumeros& numeros) {
  std::vector<uint32_t> v;
  for (int32_t i = 1; i <= idents.DonnerNombre(); ++i) v.push_back(idents.DonnerIndice(i));
  ConvertirListe(*this, v.data(), static_cast<uint32_t>(v.size()), &TNetXi::NumeroDeIdent, numeros);
}

TTableauIndices* TNetXi::TableauNumerosDeIdents(const TTableauIndices& idents) {
  auto* sortie = new TTableauIndices(16);
  for (int32_t i = 1; i <= idents.DonnerNombre(); ++i) {
    uint32_t v = 0;
    if (NumeroDeIdent(idents.DonnerIndice(i), v)) sortie->Ajouter(v);
  }
  return sortie;
}

TTableauIndices* TNetXi::TableauIdentsDeNumeros(const TTableauIndices& numeros) {
  auto* sortie = new TTableauIndices(16);
  for (int32_t i = 1; i <= numeros.DonnerNombre(); ++i) {
    uint32_t v = 0;
    if (IdentDeNumero(numeros.DonnerIndice(i), v)) sortie->Ajouter(v);
  }
  return sortie;
}

TTableauIndices* TNetXi::TableauIdentsDeListeNumeros(const TListeNumeros& numeros) {
  auto* sortie = new TTableauIndices(16);
  for (uint32_t i = 0; i < numeros.nombre; ++i) {
    uint32_t v = 0;
    if (IdentDeNumero(numeros.valeurs[i], v)) sortie->Ajouter(v);
  }
  return sortie;
}

bool TNetXi::TableauNumerosDeIdentsArray(const TArrayOfCardinal& idents, TArrayOfNumero*& numeros) {
  numeros = new TArrayOfNumero(true, false);
  bool tous = true;
  for (int32_t i = 0; i < idents.DonnerNombreElements(); ++i) {
    uint32_t v = 0;
    if (NumeroDeIdent(idents.DonnerElement(i), v))
      numeros->Ajouter(v);
    else
      tous = false;
  }
  return tous;
}

bool TNetXi::TableauIdentsDeNumerosArray(const TArrayOfCardinal& numeros, TArrayOfNumero*& idents) {
  idents = new TArrayOfNumero(true, false);
  bool tous = true;
  for (int32_t i = 0; i < numeros.DonnerNombreElements(); ++i) {
    uint32_t v = 0;
    if (IdentDeNumero(numeros.DonnerElement(i), v))
      idents->Ajouter(v);
    else
      tous = false;
  }
  return tous;
}

// ---------------------------------------------------------------- applied changes

TErreur* TNetXi::AppliquerModif(const TEnregistrementModification& modification) {
  PXi xi = DonnerXi();
  if (xi == nullptr) return Erreur("NetXi non assign\xE9");
  const uint8_t commande = modification.commande;
  if (commande != CM_Suppression) {
    std::fill(tampon_.begin(), tampon_.end(), 0);
    std::memcpy(tampon_.data(), modification.donnees.data(),
                std::min(tampon_.size(), modification.donnees.size()));
  }
  uint32_t q = modification.designation;
  if (modeIdent_) {
    if (!PositionDeIdent(modification.designation, q)) {
      if (commande != CM_Creation) return nullptr;
      q = trous_->DonnerNombre() > 0 ? trous_->DonnerIndice(1)
                                     : static_cast<uint32_t>(DonnerOffsetFichier(DonnerNombreArticles() + 1));
    }
  }
  TPositionSauvee position(xi);
  auto texteEchec = [&](const char* cle) {
    return Traduire(cle) + " " + modification.origine + " " + Traduire("netmodifF") + " " + nom_ +
           Traduire("netmodifE") + " " + Texte(-int64_t(StatutXi)) + ").\n" + Traduire("netmodifL");
  };
  if (commande == CM_Modification || commande == CM_Suppression) {
    if (!ChercherParPosition(q))
      return Erreur(Traduire("netmodifImpo") + "\n " + Traduire("netmodifF") + " " + nom_ + "'\n" +
                    Traduire("netmodifL"));
  }
  TResultat* erreur = nullptr;
  const std::string titre = Traduire("netmodifP") + " " + Traduire("netmodifd");
  switch (commande) {
    case CM_Creation:
      trous_->SupprimerValeur(q);
      LireArticleXi(xi, 0);
      if (TErreur* e = DeserialiserArticle(tampon_.data(), xi, CM_Creation)) CumulerErreur(e, erreur, titre);
      Ecrire32(xi, q);
      if (!AjouterXi(xi) || StatutXi != 1)
        CumulerErreur(Erreur(texteEchec("netmodifI")), erreur, titre);
      else if (modeCompteur_ == 1 && Lire32(xi + 4) > compteur_)
        compteur_ = Lire32(xi + 4);
      break;
    case CM_Modification:
      if (TErreur* e = DeserialiserArticle(tampon_.data(), xi, CM_Modification)) CumulerErreur(e, erreur, titre);
      if (modeCompteur_ == 1 && Lire32(xi + 4) > compteur_) compteur_ = Lire32(xi + 4);
      Ecrire32(xi, q);
      if (!ModifierXi(xi) || StatutXi != 0) CumulerErreur(Erreur(texteEchec("netmodifIm")), erreur, titre);
      break;
    case CM_Suppression:
      if (!SupprimerXi(xi) || StatutXi != 0)
        CumulerErreur(Erreur(texteEchec("netmodifImp")), erreur, titre);
      else
        trous_->AjouterTrie(q);
      break;
    default:
      break;
  }
  return static_cast<TErreur*>(erreur);
}

}  // namespace korvale
