#include "exchange/bases/lum/ImportAutomatiqueLum.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>

#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "exchange/bases/DBase.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportEmploiDuTemps.h"
#include "exchange/bases/PlanImport.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/Registre.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/OperationsBase.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"
#include "server/FicheCompteur.h"
#include "server/JournalEvenements.h"

namespace korvale {

namespace {

// The block's places; the bytes between them belong to no field and are kept.
constexpr size_t kImportAutoMode = 0;
constexpr size_t kImportAutoHeureFixe = 8;
constexpr size_t kImportAutoNombreHeures = 16;
constexpr size_t kImportAutoRepertoire = 20;
constexpr size_t kImportAutoCapaciteRepertoire = 255;
constexpr size_t kImportAutoDatesFichiers = 280;
constexpr size_t kImportAutoStatut = 336;
constexpr size_t kImportAutoContenu = 338;
constexpr size_t kImportAutoProchaineVerification = 344;
constexpr size_t kImportAutoSource = 352;
static_assert(kImportAutoDatesFichiers + 8 * kNombreFichiersImportAuto <= kImportAutoStatut);
static_assert(kImportAutoSource < 360);

// A file changed less than this long ago (a day's fraction: 3 minutes 36 seconds) may still be
// being written.
constexpr double kImportAutoDelaiEcriture = 0.0025;

const char* CleSessionImportAuto(bool quorvantis) { return quorvantis ? "Base QV" : "Base Lum"; }

// During a run nobody is there to answer: every message goes to the event journal and is
// answered "not shown".
class TAfficheurImportAutoLum : public IAfficheurMessages {
 public:
  TAfficheurImportAutoLum() : avant_(DonnerAfficheurMessages()) { DefinirAfficheurMessages(this); }
  ~TAfficheurImportAutoLum() override { DefinirAfficheurMessages(&avant_); }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteWarning, "Import automatique", message);
    return reponseNonAffiche;
  }
  void AfficherDiffere(const std::string& message, const std::string& titre, int32_t, uint8_t) override {
    Afficher(message, titre, 0, 0);
  }

 private:
  IAfficheurMessages& avant_;
};

void ImportAutoSauverParametres() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base == nullptr) return;
  TNetControleBase& controle = base->DonnerControle();
  controle.DefinirParametresModifies(true);
  // A failed write keeps the mark, so the next request's end tries again.
  if (TResultat* r = controle.EnregistrerParametres(false); r == nullptr || !r->EstErreur())
    controle.DefinirParametresModifies(false);
}

// The update run of a detected export. Answers whether the execution reported a failure.
bool ExecuterImportAutomatique(const TParametresImportAutomatique& p) {
  TEtatImportAutomatique& e = EtatImportAutomatique();
  const bool quorvantis = p.EstQuorvantis();
  EtatImportEntites().TypeImportBase = quorvantis ? 12 : 11;
  EtatImportEntites().OptionsImportLum = quorvantis ? kContenuImportAutoQuorvantis : kContenuImportAutoLum;
  TAfficheurImportAutoLum afficheur;
  bool echec = false;
  {
    TGardeNiveauNotification notifications(2);
    struct TFinImportAuto {
      ~TFinImportAuto() {
        EtatImportAutomatique().ExportTrouve = false;
        DetruireTablesImportation();
        DefinirDossierPlanImport("");
      }
    } fin;
    bool fichiersCorrects = false;
    try {
      DefinirDossierPlanImport(p.Repertoire);
      LireVersionExportLum(!quorvantis);
      CreerTablesImportation();
      fichiersCorrects = ConstruirePlanImportLum() && VerifierFichiersPlanImport();
    } catch (const std::exception& x) {
      // An export that cannot be read is a missing one: found again at the next check.
      AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteWarning, "Import automatique", x.what());
    }
    if (fichiersCorrects) {
      try {
        ExecuterImportLum(echec);
      } catch (const std::exception& x) {
        echec = true;
        AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteWarning, "Echec Import Lum", x.what());
      }
      // The execution may have set status bits: they are kept.
      TParametresImportAutomatique apres = LireParametresImportAutomatique();
      apres.DatesFichiers = e.DatesNotees;
      ModifierParametresImportAutomatique(apres);
      ImportAutoSauverParametres();
    } else {
      AjouterMotifsRefusImport(kStatutImportAutoFichiersAbsents);
    }
  }
  DefinirNiveauNotification(0, true);
  return echec;
}

}  // namespace

TParametresImportAutomatique TParametresImportAutomatique::Lire(const uint8_t (&bloc)[360]) {
  TParametresImportAutomatique p;
  p.Mode = bloc[kImportAutoMode] <= kModeImportAutoPermanent ? bloc[kImportAutoMode] : uint8_t(kModeImportAutoArret);
  p.HeureFixe = octets_le::LireDouble(bloc + kImportAutoHeureFixe);
  const int32_t heures = int32_t(octets_le::LireU32(bloc + kImportAutoNombreHeures));
  p.NombreHeures = heures >= 1 && heures <= 12 ? heures : 2;
  p.Repertoire = LireTexteCourt(bloc + kImportAutoRepertoire, kImportAutoCapaciteRepertoire);
  for (size_t i = 0; i < kNombreFichiersImportAuto; ++i)
    p.DatesFichiers[i] = octets_le::LireDouble(bloc + kImportAutoDatesFichiers + 8 * i);
  p.Statut = octets_le::LireU16(bloc + kImportAutoStatut);
  p.Contenu = bloc[kImportAutoContenu];
  p.ProchaineVerification = octets_le::LireDouble(bloc + kImportAutoProchaineVerification);
  p.Source = bloc[kImportAutoSource];
  return p;
}

void TParametresImportAutomatique::Ecrire(uint8_t (&bloc)[360]) const {
  bloc[kImportAutoMode] = Mode;
  octets_le::EcrireDouble(bloc + kImportAutoHeureFixe, HeureFixe);
  octets_le::EcrireU32(bloc + kImportAutoNombreHeures, uint32_t(NombreHeures));
  EcrireTexteCourt(bloc + kImportAutoRepertoire, kImportAutoCapaciteRepertoire, Repertoire);
  for (size_t i = 0; i < kNombreFichiersImportAuto; ++i)
    octets_le::EcrireDouble(bloc + kImportAutoDatesFichiers + 8 * i, DatesFichiers[i]);
  octets_le::EcrireU16(bloc + kImportAutoStatut, Statut);
  bloc[kImportAutoContenu] = Contenu;
  octets_le::EcrireDouble(bloc + kImportAutoProchaineVerification, ProchaineVerification);
  bloc[kImportAutoSource] = Source;
}

TParametresImportAutomatique LireParametresImportAutomatique() {
  return TParametresImportAutomatique::Lire(ParametresBase().ImportAutomatique);
}

void ModifierParametresImportAutomatique(const TParametresImportAutomatique& parametres) {
  uint8_t bloc[360];
  std::memcpy(bloc, ParametresBase().ImportAutomatique, sizeof bloc);
  parametres.Ecrire(bloc);
  if (ModifierParametreBase(CodeModifierImportAutomatique, bloc, sizeof bloc) == TResultatModification::Refuse)
    std::memcpy(ParametresBase().ImportAutomatique, bloc, sizeof bloc);
}

const std::array<const char*, kNombreFichiersImportAuto>& FichiersSurveillesImportAuto() {
  static const std::array<const char*, kNombreFichiersImportAuto> fichiers = {
      "LUM_COURS.DBF",          "LUM_ANNULATIONCOURS.DBF",         "LUM_RELATIONCOURSSUBSTITUT.DBF",
      "LUM_ETIQUETTECOURS.DBF", "LUM_RELATIONCOURSETIQUETTE.DBF", "LUM_ABSENCE.DBF",
      "LUM_CONSTANTE.DBF"};
  return fichiers;
}

TEtatImportAutomatique& EtatImportAutomatique() {
  static TEtatImportAutomatique etat;
  return etat;
}

TServicesImportAutomatique& ServicesImportAutomatique() {
  static TServicesImportAutomatique services;
  return services;
}

bool DetecterExportModifie(const TParametresImportAutomatique& parametres) {
  TEtatImportAutomatique& e = EtatImportAutomatique();
  const TDateTime maintenant = MaintenantCalendrier();
  bool trouve = false;
  for (size_t i = 0; i < kNombreFichiersImportAuto; ++i) {
    if (parametres.EstQuorvantis() && i != 0 && i != kNombreFichiersImportAuto - 1) {
      e.DatesNotees[i] = 0;
      continue;
    }
    const std::string chemin = (std::filesystem::path(parametres.Repertoire) / FichiersSurveillesImportAuto()[i]).string();
    if (parametres.Repertoire.empty() || !TFile::Existe(chemin)) {
      e.DatesNotees[i] = 0;
      continue;
    }
    const TDateTime date = TFile::DonnerDate(chemin);
    if (date == parametres.DatesFichiers[i]) continue;
    if (date < maintenant - kImportAutoDelaiEcriture) {
      e.ExportTrouve = true;
      e.ExportEnAttente = false;
      e.DatesNotees[i] = date;
      trouve = true;
    } else {
      e.ExportEnAttente = true;
    }
  }
  return trouve;
}

TDateTime AvancerProchaineVerification(const TParametresImportAutomatique& p) {
  if (p.Mode != kModeImportAutoHeureFixe && p.Mode != kModeImportAutoFrequence) return p.ProchaineVerification;
  const double pas = p.Mode == kModeImportAutoHeureFixe ? 1.0 : p.NombreHeures / 24.0;
  TDateTime suivante = p.ProchaineVerification + pas;
  // A check long overdue (a server stopped for days, a first check at 0) moves past now in
  // whole steps, keeping its time of day, instead of being due at every refresh until it
  // catches up.
  const TDateTime maintenant = MaintenantCalendrier();
  if (suivante <= maintenant) suivante += std::floor((maintenant - suivante) / pas + 1) * pas;
  return suivante;
}

void VerifierImportAutomatique() {
  TEtatImportAutomatique& e = EtatImportAutomatique();
  if (e.EnCours) return;
  const TServicesImportAutomatique& s = ServicesImportAutomatique();
  if (s.EstAssistantOuvert && s.EstAssistantOuvert()) return;
  TParametresImportAutomatique p = LireParametresImportAutomatique();
  if (p.Mode == kModeImportAutoArret) return;
  if (s.EstFenetreOuverte && s.EstFenetreOuverte()) return;
  if (!(MaintenantCalendrier() >= p.ProchaineVerification || e.ExportTrouve || e.ExportEnAttente)) return;
  if (p.Repertoire.empty()) p.Repertoire = LireValeurSession(CleSessionImportAuto(p.EstQuorvantis()));

  struct TMarqueImportAuto {
    TMarqueImportAuto() { EtatImportAutomatique().EnCours = true; }
    ~TMarqueImportAuto() {
      EtatImportEntites().OptionsImportLum = 0;
      EtatImportAutomatique().EnCours = false;
    }
  } marque;
  if (!e.ExportTrouve) {
    // Only a due check moves the next one: a pending export looked at again at every refresh
    // must not push it on at each look. The next check is kept in the base's block in place:
    // it is saved with the parameters, and the clients need not hear of every check.
    if (MaintenantCalendrier() >= p.ProchaineVerification) {
      const TDateTime suivante = AvancerProchaineVerification(p);
      octets_le::EcrireDouble(ParametresBase().ImportAutomatique + kImportAutoProchaineVerification, suivante);
    }
    DetecterExportModifie(p);
    return;
  }
  if (!ExecuterImportAutomatique(p)) {
    if (const TCompteursBase* compteurs = DonnerCompteursBaseCourante()) EnvoyerCompteurs(*compteurs);
    EnvoyerPaquetsNotifications(true);
  }
}

TEditionImportAutoLum::TEditionImportAutoLum(bool estLum) : estLum_(estLum) {
  std::memcpy(copie_, ParametresBase().ImportAutomatique, sizeof copie_);
  p_ = TParametresImportAutomatique::Lire(copie_);
  active_ = p_.Mode != kModeImportAutoArret && p_.EstQuorvantis() != estLum_;
  // The folder shown is the one the block takes: the other product's is never validated for
  // this one.
  if (p_.Repertoire.empty() || p_.EstQuorvantis() == estLum_) {
    const std::string dernier = LireValeurSession(CleSessionImportAuto(!estLum_));
    p_.Repertoire = dernier.size() <= kImportAutoCapaciteRepertoire ? dernier : std::string();
  }
}

void TEditionImportAutoLum::Appliquer() { p_.Ecrire(ParametresBase().ImportAutomatique); }

void TEditionImportAutoLum::Activer(bool coche) {
  active_ = coche;
  if (coche) {
    p_.Contenu = estLum_ ? kContenuImportAutoLum : kContenuImportAutoQuorvantis;
    ChoisirFrequence(kModeImportAutoHeureFixe);
    return;
  }
  p_.Contenu = 0;
  p_.Mode = kModeImportAutoArret;
  Appliquer();
}

void TEditionImportAutoLum::ChoisirFrequence(int32_t tag) {
  const TDateTime maintenant = MaintenantCalendrier();
  if (tag == kModeImportAutoHeureFixe) {
    p_.Mode = kModeImportAutoHeureFixe;
    const TDateTime dans1Heure = maintenant + 1.0 / 24;
    p_.HeureFixe = dans1Heure - std::floor(dans1Heure);
    p_.ProchaineVerification = std::floor(maintenant) + p_.HeureFixe;
  } else if (tag == kModeImportAutoFrequence) {
    p_.Mode = kModeImportAutoFrequence;
    p_.NombreHeures = 1;
    p_.ProchaineVerification = maintenant + 1.0 / 24;
  } else if (tag == kModeImportAutoPermanent) {
    p_.Mode = kModeImportAutoPermanent;
    p_.ProchaineVerification = 0;
  }
  Appliquer();
}

void TEditionImportAutoLum::ChangerNombreHeures(int32_t item) {
  if (item < 0 || item > 11) return;
  p_.NombreHeures = item + 1;
  p_.ProchaineVerification = MaintenantCalendrier();
  Appliquer();
}

bool TEditionImportAutoLum::SaisirHeure(const std::string& texte) {
  // "hh:nn", the separator typed or the mask's, or "hhhnn".
  int32_t heures = 0, minutes = 0;
  size_t lus = 0;
  const size_t separateur = texte.find_first_of(":h");
  if (separateur == std::string::npos || separateur == 0 || separateur > 2 || texte.size() != separateur + 3)
    return false;
  for (size_t i = 0; i < texte.size(); ++i) {
    if (i == separateur) continue;
    if (texte[i] < '0' || texte[i] > '9') return false;
    (i < separateur ? heures : minutes) = (i < separateur ? heures : minutes) * 10 + (texte[i] - '0');
    ++lus;
  }
  if (lus == 0 || heures > 23 || minutes > 59) return false;
  const TDateTime heure = EncoderHeure(heures, minutes, 0, 0);
  if (std::fabs(heure - p_.HeureFixe) < 1e-9) return true;
  p_.HeureFixe = heure;
  const TDateTime maintenant = MaintenantCalendrier();
  const TDateTime aujourdhui = std::floor(maintenant) + heure;
  p_.ProchaineVerification = aujourdhui > maintenant ? aujourdhui : aujourdhui + 1;
  Appliquer();
  return true;
}

TDateTime TEditionImportAutoLum::HeureAffichee() const {
  if (p_.HeureFixe != 0) return p_.HeureFixe;
  const TDateTime maintenant = MaintenantCalendrier();
  return maintenant - std::floor(maintenant);
}

bool TEditionImportAutoLum::DefinirRepertoire(const std::string& dossier) {
  if (dossier.size() > kImportAutoCapaciteRepertoire) return false;
  p_.Repertoire = dossier;
  Appliquer();
  return true;
}

void TEditionImportAutoLum::Valider() {
  p_.Source = estLum_ ? kSourceImportAutoLum : kSourceImportAutoQuorvantis;
  // The box left unticked: the import is off for the product that now owns the block, whatever
  // the other product had set.
  if (!active_) {
    p_.Mode = kModeImportAutoArret;
    p_.Contenu = 0;
  }
  // The block was changed in place: the setter compares against what the window opened on.
  std::memcpy(ParametresBase().ImportAutomatique, copie_, sizeof copie_);
  ModifierParametresImportAutomatique(p_);
  EcrireValeurSession(CleSessionImportAuto(!estLum_), p_.Repertoire);
  ImportAutoSauverParametres();
}

void TEditionImportAutoLum::Annuler() { std::memcpy(ParametresBase().ImportAutomatique, copie_, sizeof copie_); }

std::string DossierDepartImportAuto(const std::string& repertoire, const std::string& dossierBase,
                                    const std::string& dossierProgramme) {
  std::error_code erreur;
  for (std::filesystem::path d(repertoire); !d.empty(); d = d.parent_path()) {
    if (std::filesystem::is_directory(d, erreur)) return d.string();
    if (d == d.parent_path()) break;
  }
  if (!dossierBase.empty() && std::filesystem::is_directory(dossierBase, erreur)) return dossierBase;
  return dossierProgramme;
}

void InitialiserImportAutomatiqueLum() {
  // In start-up order: the last line sets the dBase reader's mode after the dBase unit did.
  struct TValeurDemarrage {
    void (*Appliquer)();
  };
  static const TValeurDemarrage valeurs[] = {
      {[] { InitialiserBlocsAccesBase(0); }},
      {[] { EtatImportEntites().TypeImportBase = 0; }},
      {[] { NumeroLibelleHeureLum() = 0; }},
      // The export's dates and the base's first week start as the last export left them: cleared.
      {[] { CalendrierExportLum() = TCalendrierExportLum{}; }},
      {[] {
        PremiereSemaineExport() = 1;
        DerniereSemaineExport() = 52;
      }},
      {[] { EtatImportAutomatique() = TEtatImportAutomatique{}; }},
      {[] { DefinirModeSignalementDBase(TModeSignalementDBase::msAfficherUneFois); }},
  };
  for (const TValeurDemarrage& v : valeurs) v.Appliquer();
}

KORVALE_ATTEINDRE_CROCHETS(ImportAutomatiqueLum_ServicesImportAutomatique, ServicesImportAutomatique())

}  // namespace korvale
