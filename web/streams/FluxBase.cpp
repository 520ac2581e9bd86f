#include "web/streams/FluxBase.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/text/ComparaisonChaines.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetBase.h"
#include "netbase/NetFichier.h"
#include "netbase/NetXiKor.h"
#include "netbase/NetFormatter.h"
#include "netbase/VerificationNetBase.h"
#include "foundation/text/Traceur.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {

namespace {


// The base-state bits cleared for a read from a stream (the activation stays as it is: ending
// it would activate the files in the middle of the read).
constexpr uint8_t OperationsEtatBase[] = {OP_Lecture, 1, OP_Creation, OP_Conversion, 4, 5, OP_ConstructionCopie};

std::string DonnerRaison(const Exception& e) {
  std::string raison = e.Message();
  if (const auto* r = dynamic_cast<const EResultat*>(&e); r && r->Resultat()) {
    const std::string detail = r->Resultat()->DonnerMessage();
    if (!detail.empty() && detail != raison) raison = raison.empty() ? detail : raison + " : " + detail;
  }
  return raison.empty() ? std::string(e.ClassName()) : raison;
}

// A plain file name: no folder, no "." or "..", no control character.
bool EstNomFichierSimple(const std::string& nom) {
  if (nom.empty() || nom == "." || nom == "..") return false;
  for (unsigned char c : nom)
    if (c < 0x20 || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

TNetBase& DonnerBaseServie() {
  TKorCustomNetBase* base = DonnerNetBaseKor(0);
  if (!base) throw EExceptionFluxBase("Aucune base ouverte");
  return *base;
}

// Every file in order into the formatter; the slices of a teacher's session as empty content.
void EcrireFichiers(TNetBase& base, TBinaryFormatterWithSize& formatter, bool vueProfesseur) {
  for (int32_t i = 0; i < base.DonnerNombreFichiers(); ++i) {
    TNetFichier* f = base.DonnerFichier(i);
    if (!f) continue;
    if (vueProfesseur && EstFichierMasqueProfesseur(f->DonnerExtension())) {
      TFluxMemoire vide;
      if (formatter.EcrireContenuFlux(vide) == -1) throw EExceptionFluxBase("Erreur d'\xE9" "criture dans le flux");
      continue;
    }
    if (TResultat* r = f->Ecrire(&formatter, nullptr))
      throw EExceptionFluxBase("Fichier " + f->DonnerNomFichier() + " non \xE9" "crit : " + r->DonnerMessage());
  }
}

// Every table emptied, then every file of the stream (after the name) read; a read that met
// any error raises, as it fails the opening of a base from its disk.
void LireEntiere(TNetBase& base, TBinaryFormatterWithSize& formatter) {
  base.InitialiserDonnees();
  if (TResultat* r = base.LireBase(&formatter, nullptr)) {
    IPtr<IResultat> resultat(r);
    const std::string message = TexteTraceResultat(*resultat);
    throw EExceptionFluxBase(message.empty() ? std::string("Erreur lecture base") : message);
  }
}

void LireEntiere(TNetBase& base, TFluxMemoire& fichiers) {
  fichiers.DefinirPosition(0);
  TBinaryFormatterWithSize formatter(&fichiers, false);
  LireEntiere(base, formatter);
}

// A domain base of the same tables under an index no base uses: the stream is read, saved and
// read back there, never in the base it is meant for. It starts from that base's version and
// parameters, as a read into the base itself would.
class TBaseVerification {
 public:
  explicit TBaseVerification(TNetBase& modele) {
    int32_t libre = -1;
    for (int32_t i = NOMBRE_BASES - 1; i > 0 && libre < 0; --i)
      if (i != modele.DonnerIndex() && DonnerNetBaseKor(i) == nullptr) libre = i;
    if (libre < 0) throw EExceptionFluxBase("Base re\xE7ue non lue : aucun emplacement libre pour la v\xE9rifier");
    indice_ = std::make_unique<TIndiceBaseTemporaire>(libre);
    const TServicesDomaineBase& services = DonnerServicesDomaineBase();
    if (services.DonnerParametres)
      if (TParametresBaseFichier* p = services.DonnerParametres(libre))
        if (const TParametresBaseFichier* m = services.DonnerParametres(modele.DonnerIndex())) *p = *m;
    base_ = new TKorCustomNetBase(libre);
    base_->DefinirVersion(modele.DonnerVersion(), true);
  }
  ~TBaseVerification() {
    base_->LibererDonnees();
    korvale::Free(base_);
    DefinirBaseAEnregistrer(aEnregistrer_);
  }
  TBaseVerification(const TBaseVerification&) = delete;
  TBaseVerification& operator=(const TBaseVerification&) = delete;
  TKorCustomNetBase& Base() { return *base_; }

 private:
  bool aEnregistrer_ = EstBaseAEnregistrer();
  std::unique_ptr<TIndiceBaseTemporaire> indice_;
  TKorCustomNetBase* base_ = nullptr;
};

// The files of a base's stream form, one memory stream each.
std::vector<std::unique_ptr<TFluxMemoire>> SeparerFichiers(TFluxMemoire& fichiers) {
  std::vector<std::unique_ptr<TFluxMemoire>> contenus;
  fichiers.DefinirPosition(0);
  TBinaryFormatterWithSize formatter(&fichiers, false);
  while (fichiers.Position() < fichiers.Taille()) {
    auto contenu = std::make_unique<TFluxMemoire>();
    if (formatter.LireContenuFlux(*contenu) == -1) throw EExceptionFluxBase("forme enregistr\xE9" "e illisible");
    contenu->DefinirPosition(0);
    contenus.push_back(std::move(contenu));
  }
  return contenus;
}

// The stream read into a base of its own, written as a save writes it, and that form opened as
// the base's disk files would be (the main file's format and version first, every file read
// with no error) and checked file by file against what it read (VerifierFichiers). Answers that
// form (the files without the name); raises EExceptionFluxBase with the reason of a refusal.
std::unique_ptr<TFluxMemoire> VerifierBaseRecue(TNetBase& modele, TBinaryFormatterWithSize& source) {
  TBaseVerification verification(modele);
  TKorCustomNetBase& base = verification.Base();
  auto forme = std::make_unique<TFluxMemoire>();
  TFluxMemoire& enregistre = *forme;
  try {
    LireEntiere(base, source);
    {
      TBinaryFormatterWithSize formatter(&enregistre, false);
      EcrireFichiers(base, formatter, false);
    }
    std::vector<std::unique_ptr<TFluxMemoire>> contenus = SeparerFichiers(enregistre);
    if (contenus.empty() || base.DonnerNombreFichiers() == 0) throw EExceptionFluxBase("aucun fichier");
    const TClasseNetFormatter* classe = nullptr;
    TypeVersion version;
    base.DetecterFormat(base.DonnerFichier(0)->DonnerExtension(), *contenus[0], classe, version);
    base.DefinirVersion(version, true);
    LireEntiere(base, enregistre);
    if (static_cast<size_t>(base.DonnerNombreFichiers()) != contenus.size())
      throw EExceptionFluxBase("la forme enregistr\xE9" "e ne rouvre pas les m\xEAmes fichiers");
    std::vector<std::unique_ptr<TFichierMisDeCote>> pretes;
    for (int32_t i = 0; i < base.DonnerNombreFichiers(); ++i) {
      TNetFichier* f = base.DonnerFichier(i);
      pretes.push_back(std::make_unique<TFichierMisDeCote>(
          *f, new TFichierReseau(contenus[size_t(i)].get(), f->DonnerClasseFormatter())));
    }
    TTraceurTexte trace;
    TVerificateurNetFichiers verificateur(&base, &trace);
    if (!verificateur.VerifierFichiers("Base re\xE7ue"))
      throw EExceptionFluxBase("la forme enregistr\xE9" "e ne se relit pas : " +
                               static_cast<TFluxMemoire&>(trace.Flux()).Texte());
  } catch (const EExceptionFluxBase& e) {
    throw EExceptionFluxBase("Base re\xE7ue non lue : " + e.Message());
  } catch (const Exception& e) {
    throw EExceptionFluxBase("Base re\xE7ue non lue : " + DonnerRaison(e));
  }
  return forme;
}

}  // namespace

bool EstFichierMasqueProfesseur(const std::string& extension) {
  for (const char* e : {".ENV", ".SMS", ".SUI"})
    if (ComparerTextesSansCasse(extension, e) == 0) return true;
  return false;
}

TCrochetUnique<std::function<void()>(int32_t professeur)>& PositionneurProfesseurFluxBase() {
  static TCrochetUnique<std::function<void()>(int32_t professeur)> positionneur{"PositionneurProfesseurFluxBase"};
  return positionneur;
}

void InitialiserFluxBase() {
  PositionneurProfesseurFluxBase().Installer("FluxBase", [](int32_t professeur) -> std::function<void()> {
    const TTableDomaine& table = TableProfesseur();
    if (table.Xi() == nullptr) return {};
    auto position = std::make_shared<TTableDomaine::TPosition>(table);
    RechercherProfesseur(static_cast<uint32_t>(professeur));
    return [position]() mutable { position.reset(); };
  });
}

void EcrireBaseDansFlux(TNetBase& base, TFlux& flux, const std::string& code, int32_t professeur) {
  TIndiceBaseTemporaire indice(base.DonnerIndex());
  TBinaryFormatterWithSize formatter(&flux, false);
  TNetFichier* premier = base.DonnerFichier(0);
  // The name alone: where the server keeps its files is none of the client's business.
  const std::string nom = std::filesystem::path(premier ? premier->DonnerNomFichier() : base.DonnerNomFichier()).filename().string();
  if (formatter.EcrireString(nom) == -1)
    throw EExceptionFluxBase("Erreur d'\xE9" "criture dans le flux");
  const bool vueProfesseur = code == "INV" && professeur != 0;
  std::function<void()> retablir;
  if (vueProfesseur && PositionneurProfesseurFluxBase()) retablir = PositionneurProfesseurFluxBase()(professeur);
  struct TRetablir {
    std::function<void()>& f;
    ~TRetablir() {
      if (f) f();
    }
  } fin{retablir};
  try {
    EcrireFichiers(base, formatter, vueProfesseur);
  } catch (const EExceptionFluxBase&) {
    throw;
  } catch (const Exception& e) {
    throw EExceptionFluxBase("Base non \xE9" "crite dans le flux : " + DonnerRaison(e));
  }
}

void LireBaseDepuisFlux(TNetBase& base, TFlux& flux) {
  TIndiceBaseTemporaire indice(base.DonnerIndex());
  TBinaryFormatterWithSize source(&flux, false);
  std::string nom;
  // Nothing of the base is touched before the name is read.
  if (source.LireString(nom) == -1 || !EstNomFichierSimple(nom))
    throw EExceptionFluxBase("Base re\xE7ue non lue : nom de base illisible");
  // The stream is read, saved and read back away from the base, which stays as it is until
  // the stream has proved whole; what replaces it is the saved form that read back.
  const std::unique_ptr<TFluxMemoire> enregistre = VerifierBaseRecue(base, source);

  // The base as it is, to put back if the base does not take the checked form.
  TFluxMemoire copie;
  {
    TBinaryFormatterWithSize formatter(&copie, false);
    try {
      EcrireFichiers(base, formatter, false);
    } catch (const Exception& e) {
      throw EExceptionFluxBase("Base re\xE7ue non lue : la base en cours n'a pu \xEAtre copi\xE9" "e : " + DonnerRaison(e));
    }
  }
  std::vector<uint8_t> operations;
  for (uint8_t o : OperationsEtatBase)
    if (base.EstOperationEnCours(o)) {
      operations.push_back(o);
      base.TerminerOperation(o);
    }
  struct TRendreOperations {
    TNetBase& b;
    const std::vector<uint8_t>& o;
    ~TRendreOperations() {
      for (uint8_t x : o) b.CommencerOperation(x);
    }
  } rendre{base, operations};

  std::string raison;
  try {
    // The stream replaces the tables' records; it never adds to them.
    LireEntiere(base, *enregistre);
  } catch (const Exception& e) {
    raison = DonnerRaison(e);
  }
  if (raison.empty()) return;
  // Part of the base may already hold the stream's data: the copy goes back whole.
  try {
    copie.DefinirPosition(0);
    TBinaryFormatterWithSize formatter(&copie, false);
    base.InitialiserDonnees();
    base.LireBase(&formatter, nullptr);
  } catch (const Exception& e) {
    throw EExceptionFluxBase("Base re\xE7ue non lue (" + raison + ") et base en cours non r\xE9tablie : " + DonnerRaison(e));
  }
  throw EExceptionFluxBase("Base re\xE7ue non lue : " + raison);
}

void EcrireBaseDansFlux(TFlux& flux, const std::string& code, int32_t professeur) {
  EcrireBaseDansFlux(DonnerBaseServie(), flux, code, professeur);
}

void LireBaseDepuisFlux(TFlux& flux) { LireBaseDepuisFlux(DonnerBaseServie(), flux); }

KORVALE_ATTEINDRE_CROCHETS(FluxBase_PositionneurProfesseurFluxBase, PositionneurProfesseurFluxBase())

}  // namespace korvale
