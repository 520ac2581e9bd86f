#include "netbase/NetFichier.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/system/EcritureGroupee.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/text/CompresseurZip.h"
#include "network/orders/ComportementCS.h"
#include "network/orders/OrdreReseau.h"
#include "netbase/NetBase.h"
#include "netbase/NetDonnee.h"
#include "netbase/NetFormatter.h"

namespace korvale {

namespace {
// A size-framed formatter carries many files one after the other (the aggregated base file):
// each file's bytes go in as their count then the bytes, so a reader takes back exactly its own.
TBinaryFormatter* FormatterEncadre(IFormatter* formatter) {
  auto* binaire = dynamic_cast<TBinaryFormatter*>(formatter);
  return binaire && binaire->DonnerTailleEnTete() > 0 ? binaire : nullptr;
}
}  // namespace
namespace {

// A stamp of the records of a file's tables (their Xi stamps and ident counters).
uint64_t EmpreinteTables(const std::vector<TCustomNetDonnee*>& donnees) {
  uint64_t empreinte = 0x9E3779B97F4A7C15ull;
  for (TCustomNetDonnee* d : donnees)
    if (const TNetXi* t = dynamic_cast<const TNetXi*>(d))
      for (uint64_t v : {DonnerGenerationXi(t->DonnerXi()), uint64_t(t->DonnerCompteurIdent())})
        empreinte = (empreinte ^ v) * 0x100000001B3ull;
  return empreinte;
}

// Whether a file's status is that noted in `e` (a file's disk state: device, inode, size and
// modification time in nanoseconds).
template <class EtatDisque>
bool MemeEtat(const struct stat& st, const EtatDisque& e) {
  return static_cast<uint64_t>(st.st_dev) == e.peripherique && static_cast<uint64_t>(st.st_ino) == e.inode &&
         st.st_size == e.taille && int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec == e.modification;
}

// Ranges an "_ancien" copy is known to differ by at most; past them it is compared whole.
constexpr size_t kEcartsAncienAuPlus = 512;

// The first `taille` bytes of a file; false when it holds fewer or cannot be read.
bool LireDebut(const std::string& nom, size_t taille, std::string& octets) {
  FILE* f = std::fopen(nom.c_str(), "rb");
  if (!f) return false;
  octets.assign(taille, '\0');
  const bool lu = std::fread(octets.data(), 1, taille, f) == taille;
  std::fclose(f);
  return lu;
}

void Accumuler(TResultat*& erreur, TErreur* etape, const std::string& titre) {
  if (etape) CumulerErreur(etape, erreur, titre);
}

// Called inside a catch block of `Exception`: the exception being handled joins `erreur` under
// `titre` (a networked-base exception with its result, another one with its message) and the
// file's failure `E` is raised with what was gathered.
template <class E>
[[noreturn]] void RelancerAvecErreur(TResultat*& erreur, const std::string& titre) {
  try {
    throw;
  } catch (const EExceptionNet& x) {
    if (x.Resultat()) CumulerErreurResultat(x.Resultat().get(), erreur, titre);
  } catch (const Exception& x) {
    CumulerErreur(ErreurTemporaire(x.Message()), erreur, titre);
  }
  throw E(IPtr<IResultat>(erreur));
}

}  // namespace

void InitialiserEvenementsNetFichier() {
  if (EvtNetFichier::AvantLecture != 0) return;
  EvtNetFichier::AvantLecture = TObjetAbonnant::DonnerNouvelEventId();
  EvtNetFichier::ApresLecture = TObjetAbonnant::DonnerNouvelEventId();
  EvtNetFichier::AvantEcriture = TObjetAbonnant::DonnerNouvelEventId();
  EvtNetFichier::ApresEcriture = TObjetAbonnant::DonnerNouvelEventId();
}

TNetFichier::TNetFichier(TNetBase* base, TClasseFormatter classe, const std::string& extension)
    : TObjetEvent(false, nullptr, false),
      base_(base),
      classe_(classe ? classe : &FabriqueFormatter<TBinaryFormatter>),
      extension_(extension) {}

TNetFichier::~TNetFichier() {
  korvale::Free(fichierReseau_);
  fichierReseau_ = nullptr;
}

int32_t TNetFichier::AjouterDonnee(TCustomNetDonnee* donnee) {
  donnees_.push_back(donnee);
  return NombreDonnees();
}

void TNetFichier::RetirerDonnee(TCustomNetDonnee* donnee) {
  donnees_.erase(std::remove(donnees_.begin(), donnees_.end(), donnee), donnees_.end());
}

TCustomNetDonnee* TNetFichier::DonnerDonnee(int32_t i) const noexcept {
  return i >= 0 && i < NombreDonnees() ? donnees_[static_cast<size_t>(i)] : nullptr;
}

void TNetFichier::DefinirExtension(const std::string& extension) {
  extension_ = extension;
  if (!nomFichier_.empty()) nomFichier_ = TPath::ChangerExtension(nomFichier_, extension_);
}

void TNetFichier::DefinirNomFichier(const std::string& nom, bool prendreExtension) {
  if (nom.empty()) return;
  if (prendreExtension) {
    const std::string extension = TPath::DonnerExtension(nom);
    if (!extension.empty()) extension_ = extension;
  }
  nomFichier_ = TPath::ChangerExtension(nom, extension_);
}

bool TNetFichier::Existe() const { return TFile::Existe(nomFichier_); }

bool TNetFichier::Supprimer() { return !Existe() || TFile::Supprimer(nomFichier_); }

void TNetFichier::DefinirFichierReseau(TFichierReseau* fichier) {
  if (fichier == fichierReseau_) return;
  korvale::Free(fichierReseau_);
  fichierReseau_ = fichier;
}

TFichierReseau* TNetFichier::AbandonnerFichierReseau() {
  TFichierReseau* f = fichierReseau_;
  fichierReseau_ = nullptr;
  return f;
}

TErreur* TNetFichier::Ouvrir(uint8_t mode, bool reessayer) {
  if (fichierReseau_) return nullptr;
  if (!Existe()) return ErreurTemporaire("Le fichier " + nomFichier_ + " n'existe pas");
  try {
    fichierReseau_ = new TFichierReseau(nomFichier_, reessayer, false, false, classe_, mode);
  } catch (const Exception& e) {
    TErreur* erreur = ErreurTemporaire("Impossible d'ouvrir le fichier " + nomFichier_);
    erreur->AjouterSousResultat(ErreurTemporaire(e.Message()));
    return erreur;
  }
  return nullptr;
}

TErreur* TNetFichier::CreerFichier(uint8_t mode) {
  Fermer();
  try {
    fichierReseau_ = new TFichierReseau(nomFichier_, false, true, true, classe_, mode);
  } catch (const Exception& e) {
    TErreur* erreur = ErreurTemporaire("Impossible de cr\xE9" "er le fichier " + nomFichier_);
    erreur->AjouterSousResultat(ErreurTemporaire(e.Message()));
    return erreur;
  }
  return nullptr;
}

void TNetFichier::Fermer() {
  korvale::Free(fichierReseau_);
  fichierReseau_ = nullptr;
  ouvertPourEcriture_ = false;
}

bool TNetFichier::ViderTampons() {
  TFluxFichier* flux = fichierReseau_ ? fichierReseau_->DonnerFluxFichier() : nullptr;
  return flux == nullptr || flux->ViderTampons();
}

int64_t TNetFichier::DonnerTaille() const {
  if (fichierReseau_) return fichierReseau_->DonnerFlux()->Taille();
  const int64_t taille = TFile::DonnerTaille(nomFichier_);
  return taille < 0 ? 0 : taille;
}

const TClasseNetFormatter* TNetFichier::DonnerClasseEcriture() {
  if (!classeEcriture_) classeEcriture_ = TNetFormatter::ChercherClasseEcriture(*this);
  return classeEcriture_;
}

uint32_t TNetFichier::DonnerDebutDonnees() {
  const TClasseNetFormatter* classe = DonnerClasseEcriture();
  return classe ? classe->DonnerTailleEntete() : 0;
}

TErreur* TNetFichier::CopierSous(const std::string& nom, uint8_t mode, bool changerExtension, TEcritureGroupee* groupe) {
  const std::string cible = changerExtension ? TPath::ChangerExtension(nom, extension_) : nom;
  auto echec = [&](const std::string& detail) {
    TErreur* erreur = ErreurTemporaire("Impossible de copier le fichier " + nomFichier_ + " en " + cible);
    if (!detail.empty()) erreur->AjouterSousResultat(ErreurTemporaire(detail));
    return erreur;
  };
  auto ecrire = [&](const void* donnees, size_t taille, std::string& detail) {
    if (!groupe) return TFile::EcrireEntier(cible, donnees, taille, &detail);
    if (groupe->Ajouter(cible, donnees, taille)) return true;
    detail = groupe->DonnerErreur();
    return false;
  };
  if (!EstFichierDisponible(cible, GOF_LectureEcriture)) return echec("le fichier est utilis\xE9 par un autre processus");
  if (mode == 1 && Existe()) {
    // The copy replaces the target only once whole.
    std::string contenu;
    {
      FILE* f = std::fopen(nomFichier_.c_str(), "rb");
      if (!f) return echec(std::strerror(errno));
      char tampon[65536];
      size_t n;
      while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) contenu.append(tampon, n);
      const bool lu = !std::ferror(f);
      std::fclose(f);
      if (!lu) return echec("Erreur de lecture");
    }
    std::string detail;
    if (!ecrire(contenu.data(), contenu.size(), detail)) return echec(detail);
    return nullptr;
  }
  if (mode == 0 && fichierReseau_) {
    TFlux* flux = fichierReseau_->DonnerFlux();
    const int64_t position = flux->Position();
    flux->DefinirPosition(0);
    TFluxMemoire copie;
    const int64_t copies = copie.CopierDepuis(*flux, flux->Taille());
    flux->DefinirPosition(position);
    if (copies != flux->Taille()) return echec("Erreur de lecture");
    std::string detail;
    if (!ecrire(copie.Donnees().data(), copie.Donnees().size(), detail)) return echec(detail);
    return nullptr;
  }
  return echec({});
}

TErreur* TNetFichier::CopierVers(IFormatter& formatter) {
  const bool ouvert = EstOuvert();
  if (!ouvert)
    if (TErreur* e = Ouvrir(GOF_LectureSeule, true)) return e;
  TFlux* source = fichierReseau_->DonnerFlux();
  TFlux* cible = formatter.DonnerFlux();
  const int64_t position = source->Position();
  source->DefinirPosition(0);
  const int64_t copies = cible ? cible->CopierDepuis(*source, source->Taille()) : -1;
  const bool ok = copies == source->Taille();
  source->DefinirPosition(position);
  if (!ouvert) Fermer();
  return ok ? nullptr : ErreurTemporaire("Impossible de copier le fichier " + nomFichier_);
}

bool TNetFichier::EstVersionLisible() const {
  if (donnees_.empty() || base_ == nullptr) return true;
  const TypeVersion& courante = base_->DonnerVersion();
  for (const TCustomNetDonnee* d : donnees_) {
    const TypeVersion& v = d->DonnerVersionDonnee();
    // Readable when this item is not newer than the program on major, minor and release.
    if (!EstVersionAnterieureANumeros(courante, v.Majeur, v.Mineur, v.Revision, 0, 3)) return true;
  }
  return false;
}

bool TNetFichier::AjouterAuZip(TCompresseurZip& zip) {
  if (!fichierReseau_ || !Existe()) return false;
  TFlux* flux = fichierReseau_->DonnerFlux();
  return flux != nullptr && zip.AjouterFlux(nomFichier_, *flux);
}

IEcrivainTranche* TNetFichier::OuvrirEcriture() {
  if (!fichierReseau_) {
    if (TErreur* e = Ouvrir(GOF_LectureEcriture, false)) {
      e->Free();
      return nullptr;
    }
    ouvertPourEcriture_ = true;
  }
  return fichierReseau_->DonnerFluxFichier() ? this : nullptr;
}

void TNetFichier::FermerEcriture() {
  if (ouvertPourEcriture_) Fermer();
}

bool TNetFichier::EcrireA(int64_t offset, const uint8_t* donnees, uint32_t taille) {
  TFluxFichier* flux = fichierReseau_ ? fichierReseau_->DonnerFluxFichier() : nullptr;
  if (flux == nullptr) return false;
  // A file as its last save left it is still known after this process's own write to it (a
  // record written to its slot): its new size and time are noted. Any other state, or a write
  // that failed, leaves the next save writing the file whole.
  struct stat st {};
  const int descripteur = flux->Descripteur();
  const bool connu = etatDisque_ && ::fstat(descripteur, &st) == 0 && MemeEtat(st, *etatDisque_);
  const bool ecrit = EcrireToutA(descripteur, offset, donnees, taille);
  if (connu && ecrit && ::fstat(descripteur, &st) == 0) {
    etatDisque_->taille = static_cast<int64_t>(st.st_size);
    etatDisque_->modification = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // The "_ancien" copy does not have these bytes: one more range where it may differ (past
    // a few hundred, the next save compares it whole).
    if (ancien_ && offset >= 0 && ancien_->ecarts.size() < kEcartsAncienAuPlus)
      ancien_->ecarts.emplace_back(static_cast<uint64_t>(offset), taille);
    else
      ancien_.reset();
  } else {
    etatDisque_.reset();
    ancien_.reset();
  }
  return ecrit;
}

TErreur* TNetFichier::DefinirActif(bool actif) {
  if (actif == actif_) return nullptr;
  actif_ = actif;
  return actif ? Activer() : Desactiver();
}

TErreur* TNetFichier::Activer() { return DefinirActifDonnees(true); }

TErreur* TNetFichier::Desactiver() { return DefinirActifDonnees(false); }

TErreur* TNetFichier::DefinirActifDonnees(bool actif) {
  actif_ = actif;
  const std::string titre = (actif ? "Erreur d'activation " : "Erreur de d\xE9sactivation ") + nomFichier_;
  TErreur* erreur = nullptr;
  // By index: an item's hook may add or remove items.
  for (size_t i = 0; i < donnees_.size(); ++i)
    if (IPtr<IActivable> a = Supports<IActivable>(static_cast<IInterface*>(donnees_[i])))
      CumulerErreur(a->DefinirActif(actif), erreur, titre);
  return erreur;
}

// ---------------------------------------------------------------- reading

TErreur* TNetFichier::AvantLecture() {
  PublierEvenement(EvtNetFichier::AvantLecture, this);
  return nullptr;
}
TErreur* TNetFichier::ApresLecture() {
  PublierEvenement(EvtNetFichier::ApresLecture, this);
  return nullptr;
}
TErreur* TNetFichier::AvantEcriture() {
  PublierEvenement(EvtNetFichier::AvantEcriture, this);
  return nullptr;
}
TErreur* TNetFichier::ApresEcriture() {
  PublierEvenement(EvtNetFichier::ApresEcriture, this);
  return nullptr;
}

TErreur* TNetFichier::LireEntete(TNetFormatter& formatter) { return formatter.LireEntete(); }
TErreur* TNetFichier::EcrireEntete(TNetFormatter& formatter) { return formatter.EcrireEntete(); }

void TNetFichier::LireDonnees(TNetFormatter& formatter, std::vector<std::string>* noms, IFenetreAttente* attente,
                              TResultat*& erreur) {
  while (formatter.ResteDonneeALire()) {
    TCustomNetDonnee* donnee = nullptr;
    TErreur* e = nullptr;
    try {
      formatter.LireDonnee(donnee, e);
    } catch (const EExceptionAbandonLecture& x) {
      if (x.Resultat()) CumulerErreurResultat(x.Resultat().get(), erreur, "Erreur de lecture donnees");
      throw;
    } catch (const Exception&) {
      RelancerAvecErreur<EExceptionLectureFichier>(erreur, "Erreur de lecture donnees");
    }
    if (donnee && noms) noms->push_back(donnee->DonnerNom());
    if (e) CumulerErreur(e, erreur, "Erreur de lecture donnees");
    if (attente) attente->Avancer();
  }
}

void TNetFichier::LireCommandes(TNetFormatter& formatter, TResultat*& erreur) {
  try {
    while (formatter.ResteCommandeALire()) {
      TOrdreReseau* ordre = formatter.LireCommande();
      if (!ordre) break;
      TPossede<TOrdreReseau> possede(ordre);
      if (TResultat* r = ordre->Executer(Comportement<TComportementLocal>())) (void)r;
    }
  } catch (const Exception&) {
    CumulerErreur(ErreurTemporaire(nomFichier_ + " : Erreur de lecture"), erreur, nomFichier_ + " : Erreur de lecture");
  }
}

TResultat* TNetFichier::Lire(IFormatter* source, std::vector<std::string>* noms, IFenetreAttente* attente) {
  if (!EstVersionLisible())
    return ErreurTemporaire("Le fichier " + nomFichier_ + " n'est pas \xE0 lire dans la version " +
                  FormaterVersion(base_->DonnerVersion(), true, 4, "Version"));
  std::unique_ptr<TFluxMemoire> memoire;
  std::unique_ptr<TFichierMisDeCote> misDeCote;
  bool ouvertIci = false;
  if (source) {
    memoire = std::make_unique<TFluxMemoire>();
    if (TBinaryFormatter* encadre = FormatterEncadre(source)) {
      if (encadre->LireContenuFlux(*memoire) == -1)
        throw EExceptionLectureFichier(IPtr<IResultat>(ErreurTemporaire("TNetFichier.Lire : Erreur de lecture " + nomFichier_)));
    } else if (TFlux* flux = source->DonnerFlux()) {
      memoire->CopierDepuis(*flux, 0);
    }
    if (memoire->Taille() == 0) return nullptr;
    memoire->DefinirPosition(0);
    misDeCote = std::make_unique<TFichierMisDeCote>(*this, new TFichierReseau(memoire.get(), classe_));
  } else if (fichierReseau_) {
    fichierReseau_->DonnerFlux()->DefinirPosition(0);
  } else {
    if (TErreur* e = Ouvrir(GOF_LectureSeule, true)) throw EExceptionFichierManquant(IPtr<IResultat>(e));
    ouvertIci = true;
  }
  struct TFin {
    TNetFichier& f;
    bool fermer;
    ~TFin() {
      if (fermer) f.Fermer();
    }
  } fin{*this, ouvertIci};

  const std::string titre = "TNetFichier.Lire : Erreur de lecture " + nomFichier_;
  TResultat* erreur = nullptr;
  try {
    Accumuler(erreur, AvantLecture(), titre);
    const TClasseNetFormatter* classe = TNetFormatter::ChercherClasseLecture(*this);
    if (!classe) {
      CumulerErreur(ErreurTemporaire("TNetFichier.Lire : Format de fichier inconnu"), erreur, titre);
      throw EExceptionFormatFichierInconnu(IPtr<IResultat>(erreur));
    }
    TPossede<TNetFormatter> formatter(TNetFormatter::CreerPourFichier(classe, *this));
    Accumuler(erreur, LireEntete(*formatter), titre);
    TResultat* donnees = nullptr;
    LireDonnees(*formatter, noms, attente, donnees);
    if (donnees) CumulerErreur(donnees, erreur, titre);
    TResultat* commandes = nullptr;
    LireCommandes(*formatter, commandes);
    if (commandes) CumulerErreur(commandes, erreur, titre);
    Accumuler(erreur, ApresLecture(), titre);
  } catch (const EExceptionAbandonLecture&) {
    throw;
  } catch (const EExceptionFichierManquant&) {
    throw;
  } catch (const EExceptionFormatFichierInconnu&) {
    throw;
  } catch (const EExceptionLectureFichier&) {
    throw;
  } catch (const Exception&) {
    RelancerAvecErreur<EExceptionLectureFichier>(erreur, titre);
  }
  return erreur;
}

// ---------------------------------------------------------------- writing

void TNetFichier::EcrireDonnees(TNetFormatter& formatter, IFenetreAttente* attente, TResultat*& erreur) {
  const std::string titre = nomFichier_ + " : Erreur d'\xE9" "criture";
  for (TCustomNetDonnee* d : std::vector<TCustomNetDonnee*>(donnees_)) {
    TErreur* e = nullptr;
    try {
      formatter.EcrireDonnee(d, e);
    } catch (const Exception&) {
      RelancerAvecErreur<EExceptionEcritureFichier>(erreur, titre);
    }
    if (e) CumulerErreur(e, erreur, titre);
    if (attente) attente->Avancer();
  }
}

void TNetFichier::Construire(TFluxMemoire& memoire, IFenetreAttente* attente, TResultat*& erreur,
                             const std::string& titre) {
  const TClasseNetFormatter* classe = DonnerClasseEcriture();
  if (!classe) throw EExceptionEcritureFichier(IPtr<IResultat>(ErreurTemporaire("TNetFichier.Ecrire : Aucune classe d'\xE9" "criture trouv\xE9" "e")));
  TFichierMisDeCote misDeCote(*this, new TFichierReseau(&memoire, classe_));
  try {
    Accumuler(erreur, AvantEcriture(), titre);
    TPossede<TNetFormatter> formatter(TNetFormatter::CreerPourFichier(classe, *this));
    memoire.DefinirPosition(0);
    Accumuler(erreur, EcrireEntete(*formatter), titre);
    TResultat* donnees = nullptr;
    EcrireDonnees(*formatter, attente, donnees);
    if (donnees) CumulerErreur(donnees, erreur, titre);
    Accumuler(erreur, ApresEcriture(), titre);
  } catch (const EExceptionEcritureFichier&) {
    throw;
  } catch (const Exception&) {
    RelancerAvecErreur<EExceptionEcritureFichier>(erreur, titre);
  }
}

void TNetFichier::VerifierDisponible(TResultat*& erreur, const std::string& titre) {
  if (EstOuvert() || EstFichierDisponible(nomFichier_, GOF_LectureEcriture)) return;
  CumulerErreur(ErreurTemporaire("Impossible de cr\xE9" "er le fichier " + nomFichier_ + " : il est utilis\xE9 par un autre processus"),
                erreur, titre);
  throw EExceptionEcritureFichier(IPtr<IResultat>(erreur));
}

TResultat* TNetFichier::ApresRemplacement(TResultat* erreur, const std::string& titre) {
  for (TCustomNetDonnee* d : donnees_) d->ApresEnregistrement();
  return Rouvrir(erreur, titre);
}

TResultat* TNetFichier::Rouvrir(TResultat* erreur, const std::string& titre) {
  if (EstOuvert()) {
    // The open file was the previous content: it is opened again on the new one.
    const uint8_t mode = fichierReseau_->DonnerMode();
    Fermer();
    if (TErreur* e = Ouvrir(mode, true)) {
      CumulerErreur(e, erreur, titre);
      throw EExceptionEcritureFichier(IPtr<IResultat>(erreur));
    }
  }
  return erreur;
}

TResultat* TNetFichier::Ecrire(IFormatter* cible, IFenetreAttente* attente) {
  const std::string titre = "TNetFichier.Ecrire : Erreur sur \xE9" "criture " + nomFichier_;
  if (!DonnerClasseEcriture()) return ErreurTemporaire("TNetFichier.Ecrire : Aucune classe d'\xE9" "criture trouv\xE9" "e");
  // The whole file is built in memory first: the disk file is replaced only once it is whole.
  TFluxMemoire memoire;
  TResultat* erreur = nullptr;
  Construire(memoire, attente, erreur, titre);
  if (cible) {
    TFlux* flux = cible->DonnerFlux();
    memoire.DefinirPosition(0);
    TBinaryFormatter* encadre = FormatterEncadre(cible);
    const bool ecrit = encadre ? encadre->EcrireContenuFlux(memoire) != -1
                               : flux && flux->CopierDepuis(memoire, 0) == memoire.Taille();
    if (!ecrit) {
      CumulerErreur(ErreurTemporaire("Erreur d'\xE9" "criture dans le flux"), erreur, titre);
      throw EExceptionEcritureFichier(IPtr<IResultat>(erreur));
    }
    return erreur;
  }
  VerifierDisponible(erreur, titre);
  ancien_.reset();
  std::string detail;
  if (!TFile::EcrireEntier(nomFichier_, memoire.Donnees().data(), memoire.Donnees().size(), &detail)) {
    CumulerErreur(ErreurTemporaire(detail), erreur, titre);
    throw EExceptionEcritureFichier(IPtr<IResultat>(erreur));
  }
  erreur = ApresRemplacement(erreur, titre);
  NoterEtatDisque();
  return erreur;
}

void TNetFichier::NoterEtatDisque() {
  etatDisque_.reset();
  struct stat st {};
  // Only a save that went to its end (no journal left to finish) left the file as it stands.
  if (base_ == nullptr || ::stat(TNetBase::DonnerNomJournal(nomFichier_).c_str(), &st) == 0 ||
      ::stat(nomFichier_.c_str(), &st) != 0)
    return;
  etatDisque_ = TEtatDisque{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                            static_cast<int64_t>(st.st_size),
                            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, base_->DonnerVersion()};
}

bool TNetFichier::EstCommeEnregistre(struct stat& st) const {
  if (!etatDisque_ || base_ == nullptr) return false;
  const TEtatDisque& e = *etatDisque_;
  const TypeVersion& version = base_->DonnerVersion();
  return ::stat(nomFichier_.c_str(), &st) == 0 && MemeEtat(st, e) && version.Nom == e.version.Nom &&
         version.Majeur == e.version.Majeur && version.Mineur == e.version.Mineur &&
         version.Revision == e.version.Revision && version.Construction == e.version.Construction;
}

bool TNetFichier::GarderCorpsDansGroupe(TEcritureGroupee& groupe) {
  if (!etatDisque_ || donnees_.empty() || base_ == nullptr) return false;
  for (TCustomNetDonnee* d : donnees_) {
    const TNetXi* table = dynamic_cast<const TNetXi*>(d);
    if (table == nullptr || !table->EstInchangeDepuisEnregistrement()) return false;
  }
  struct stat st {};
  if (!EstCommeEnregistre(st)) return false;
  const TClasseNetFormatter* classe = DonnerClasseEcriture();
  const uint32_t taille = classe ? classe->DonnerTailleEntete() : 0;
  if (taille == 0 || st.st_size < int64_t(taille)) return false;
  // The header a full save would write now, against the disk's.
  TFluxMemoire nouvelle;
  try {
    TFichierMisDeCote misDeCote(*this, new TFichierReseau(&nouvelle, classe_));
    TPossede<TNetFormatter> formatter(TNetFormatter::CreerPourFichier(classe, *this));
    if (!formatter) return false;
    nouvelle.DefinirPosition(0);
    if (TErreur* erreur = EcrireEntete(*formatter)) {
      erreur->Free();
      return false;
    }
  } catch (const Exception&) {
    return false;
  }
  std::string disque;
  if (nouvelle.Taille() != int64_t(taille) || !LireDebut(nomFichier_, taille, disque)) return false;
  const uint8_t* octets = nouvelle.Donnees().data();
  size_t premier = 0, fin = taille;
  while (premier < taille && octets[premier] == static_cast<uint8_t>(disque[premier])) ++premier;
  while (fin > premier && octets[fin - 1] == static_cast<uint8_t>(disque[fin - 1])) --fin;
  // The same header (the base identifier did not change): nothing to write.
  if (premier == fin) return true;
  return groupe.ModifierEnPlace(nomFichier_, premier, octets + premier, fin - premier);
}

bool TNetFichier::EcrireChangementsDansGroupe(TEcritureGroupee& groupe, IFenetreAttente* attente, TResultat*& erreur,
                                              const std::string& titre) {
  TNetXi* table = donnees_.size() == 1 ? dynamic_cast<TNetXi*>(donnees_.front()) : nullptr;
  struct stat st {};
  if (table == nullptr || !EstCommeEnregistre(st)) return false;
  TNetXi::TChangementsTranche changements;
  if (!table->PreparerChangementsTranche(changements)) return false;
  const uint64_t s = static_cast<uint64_t>(table->DonnerTailleArticleFichier());
  // In service the records added may be on the disk already, each written to its slot when
  // made: those slots are compared like the modified ones, the others added at the end.
  const uint64_t taille = static_cast<uint64_t>(st.st_size);
  const uint64_t ajoutes = changements.ajout.size() / s;
  if (taille < changements.debutArticles || (taille - changements.debutArticles) % s != 0 ||
      (taille - changements.debutArticles) / s < changements.anciens ||
      (taille - changements.debutArticles) / s > changements.anciens + ajoutes)
    return false;
  const size_t ecrits = static_cast<size_t>((taille - changements.debutArticles) / s - changements.anciens) * s;
  // The file's first bytes, up to the first record's slot, as a whole save writes them.
  TFluxMemoire debut;
  TResultat* erreurs = nullptr;
  {
    struct TEntete {
      TNetXi* t;
      ~TEntete() { t->DefinirEnteteSeul(false); }
    } entete{table};
    table->DefinirEnteteSeul(true);
    try {
      Construire(debut, nullptr, erreurs, titre);
    } catch (const Exception&) {
      return false;
    }
  }
  if (erreurs != nullptr) {
    erreurs->Free();
    return false;
  }
  if (debut.Taille() != int64_t(changements.debutArticles)) return false;
  std::vector<std::pair<uint64_t, std::string_view>> morceaux;
  morceaux.emplace_back(0, std::string_view(reinterpret_cast<const char*>(debut.Donnees().data()), debut.Donnees().size()));
  for (const auto& [offset, slot] : changements.slots)
    morceaux.emplace_back(offset, std::string_view(reinterpret_cast<const char*>(slot.data()), slot.size()));
  const char* ajout = reinterpret_cast<const char*>(changements.ajout.data());
  if (ecrits > 0)
    morceaux.emplace_back(changements.debutArticles + uint64_t(changements.anciens) * s, std::string_view(ajout, ecrits));
  VerifierDisponible(erreur, titre);
  if (!groupe.Etendre(nomFichier_, morceaux, ajout + ecrits, changements.ajout.size() - ecrits)) return false;
  if (attente) attente->Avancer();
  return true;
}

TResultat* TNetFichier::EcrireDansGroupe(TEcritureGroupee& groupe, IFenetreAttente* attente) {
  const std::string titre = "TNetFichier.Ecrire : Erreur sur \xE9" "criture " + nomFichier_;
  if (!DonnerClasseEcriture()) return ErreurTemporaire("TNetFichier.Ecrire : Aucune classe d'\xE9" "criture trouv\xE9" "e");
  // Where the "_ancien" copy may differ from the file, when the last save made it and neither
  // changed since but as noted; taken before anything of this save, then forgotten until the
  // save ends (NoterAncien).
  ecartsAncien_.reset();
  struct stat st {};
  if (ancien_ && etatDisque_ && ::stat(nomFichier_.c_str(), &st) == 0 && MemeEtat(st, *etatDisque_) &&
      ::lstat(ancien_->nom.c_str(), &st) == 0 && S_ISREG(st.st_mode) && MemeEtat(st, ancien_->etat))
    ecartsAncien_ = std::move(ancien_->ecarts);
  ancien_.reset();
  // A file whose tables did not change since its last save keeps its body.
  corpsGarde_ = GarderCorpsDansGroupe(groupe);
  // Until the save ends, the disk state holds the stamp of the tables as this save took them
  // (a size of -1 matches no file: a save that does not end leaves the next one writing whole).
  if (corpsGarde_) {
    etatDisque_ = TEtatDisque{EmpreinteTables(donnees_), 0, -1, 0, {}};
    if (attente)
      for (size_t i = 0; i < donnees_.size(); ++i) attente->Avancer();
    return nullptr;
  }
  TFluxMemoire memoire;
  TResultat* erreur = nullptr;
  // A file whose table only gained records at its end or had records modified writes those.
  const bool changes = EcrireChangementsDansGroupe(groupe, attente, erreur, titre);
  etatDisque_ = TEtatDisque{EmpreinteTables(donnees_), 0, -1, 0, {}};
  if (changes) return erreur;
  Construire(memoire, attente, erreur, titre);
  etatDisque_ = TEtatDisque{EmpreinteTables(donnees_), 0, -1, 0, {}};
  VerifierDisponible(erreur, titre);
  // A file the same but for a few short ranges (the new base identifier, records written to
  // their slots since) takes them in place rather than being written again.
  if (!groupe.Remplacer(nomFichier_, memoire.Donnees().data(), memoire.Donnees().size())) {
    CumulerErreur(ErreurTemporaire(groupe.DonnerErreur()), erreur, titre);
    throw EExceptionEcritureFichier(IPtr<IResultat>(erreur));
  }
  return erreur;
}

void TNetFichier::NoterAncien(const std::string& copie,
                              const std::optional<std::vector<std::pair<uint64_t, uint64_t>>>& enPlace) {
  ancien_.reset();
  ecartsAncien_.reset();
  // The copy is the file's content before the save; the file differs from it only where the
  // save wrote in place, and past the copy's end where it extended the file. Both single,
  // distinct files as this process left them.
  struct stat fichier {}, st {};
  if (!enPlace || !etatDisque_ || ::stat(nomFichier_.c_str(), &fichier) != 0 || !MemeEtat(fichier, *etatDisque_) ||
      ::lstat(copie.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || fichier.st_nlink != 1 ||
      st.st_size > fichier.st_size || (st.st_dev == fichier.st_dev && st.st_ino == fichier.st_ino))
    return;
  const uint64_t fin = static_cast<uint64_t>(st.st_size), etendu = static_cast<uint64_t>(fichier.st_size);
  if (fin < etendu && std::none_of(enPlace->begin(), enPlace->end(), [&](const std::pair<uint64_t, uint64_t>& p) {
        return p.first == fin && p.first + p.second == etendu;
      }))
    return;
  ancien_ = TAncienConnu{copie,
                         TEtatDisque{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                                     static_cast<int64_t>(st.st_size),
                                     int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, {}},
                         *enPlace};
}

TResultat* TNetFichier::TerminerEcritureGroupee() {
  const std::string titre = "TNetFichier.Ecrire : Erreur sur \xE9" "criture " + nomFichier_;
  TResultat* erreur = nullptr;
  // A table changed since this save took it (by another file's step) is not what the disk
  // holds: the next save writes this file whole.
  const bool memes = etatDisque_ && etatDisque_->taille == -1 && etatDisque_->peripherique == EmpreinteTables(donnees_);
  if (corpsGarde_) {
    if (memes)
      for (TCustomNetDonnee* d : donnees_) static_cast<TNetXi*>(d)->ConfirmerTrancheInchangee();
    erreur = Rouvrir(nullptr, titre);
  } else {
    erreur = ApresRemplacement(nullptr, titre);
  }
  if (memes)
    NoterEtatDisque();
  else
    etatDisque_.reset();
  return erreur;
}

// ---------------------------------------------------------------- parameters file

TResultat* TNetFichierParametres::EnregistrerParametres(bool) {
  if (!sauvegardeActive_) return nullptr;
  return Ecrire(nullptr, nullptr);
}

}  // namespace korvale
