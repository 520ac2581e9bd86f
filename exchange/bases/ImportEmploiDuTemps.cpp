#include "exchange/bases/ImportEmploiDuTemps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorCours.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "exchange/bases/ImportCoursEmploiDuTemps.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/ReassociationCahiersDeTextes.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/InstantaneBase.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "platform/AffichageMessage.h"
#include "server/JournalEvenements.h"

namespace korvale {

uint16_t& MotifsRefusImport() {
  static uint16_t motifs = 0;
  return motifs;
}

namespace {
constexpr size_t kOffsetStatutImportAutomatique = 336;
}  // namespace

uint16_t DonnerMotifsRefusImportBase() {
  return octets_le::LireU16(ParametresBase().ImportAutomatique + kOffsetStatutImportAutomatique);
}

void AjouterMotifsRefusImport(uint16_t bits) {
  const uint16_t mot = uint16_t(DonnerMotifsRefusImportBase() | bits);
  uint8_t donnees[2];
  octets_le::EcrireU16(donnees, mot);
  if (ModifierParametreBase(CodeModifierOptionImportAutomatique, donnees, sizeof(donnees)) ==
      TResultatModification::Refuse)
    octets_le::EcrireU16(ParametresBase().ImportAutomatique + kOffsetStatutImportAutomatique, mot);
}

TServicesImportEmploiDuTemps& ServicesImportEmploiDuTemps() {
  static TServicesImportEmploiDuTemps services;
  return services;
}

namespace {

bool EstPlanifie() {
  const uint8_t type = EtatImportEntites().TypeImportBase;
  return type == 11 || type == 12;
}
bool EstQuorvantis() {
  const uint8_t type = EtatImportEntites().TypeImportBase;
  return type == 6 || type == 12;
}

std::string RaisonCorrespondanceAnnulee() {
  return TraduireCleOuDefaut("KorLumCorrespondanceAnnulee", "La correspondance a \xE9t\xE9 annul\xE9" "e.");
}

// One run's checks against the parameters kept before the source was read; `raison` says why
// it failed (for the event journal and the refusal's text).
class TVerifications {
 public:
  TVerifications(const TParametresBase& avant, const TCopieCoursImport& copie) : avant_(avant), copie_(copie) {}
  std::string raison;
  uint16_t motifs = 0;  // this run's refusal reasons

  // Refused: the scheduled import records the reason, the user's is told.
  bool Refuser(uint16_t motif, const std::string& message) {
    if (EstPlanifie()) {
      MotifsRefusImport() |= motif;
      motifs |= motif;
    } else
      AfficherMessage(true, message, "", kmInformation, bmOk);
    raison = message;
    return false;
  }
  // Refused when scheduled, asked otherwise: false when refused or answered no.
  bool RefuserOuDemander(uint16_t motif, const std::string& question) {
    if (EstPlanifie()) return Refuser(motif, question);
    if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) == reponseOui) return true;
    raison = question;
    return false;
  }

  bool Calendrier() {
    const TParametresBase& p = ParametresBase();
    const TGrilleHoraire& g = p.GrilleHoraire;
    if (!EstConversionGrillePossible(avant_.GrilleHoraire, g))
      return Refuser(MRI_NombrePlacesDifferent, Traduire("KorLumGrilleHoraireInvalide"));
    const int64_t jours = std::llabs(int64_t(std::floor(p.DebutAnneeScolaire)) - int64_t(std::floor(avant_.DebutAnneeScolaire)));
    semaines_ = jours / 7;
    if (semaines_ > 51) return Refuser(MRI_AnneeDifferente, Traduire("KorLumMessageImportAnneeDifferente"));
    if (p.PremierJourSemaine != avant_.PremierJourSemaine && semaines_ == 0) {
      const std::string produit = EstQuorvantis() ? "Quorvantis" : "LUM";
      if (!RefuserOuDemander(MRI_PremierJourDifferent, FormaterCle("KorLumAnnulPremierJourSemaineDifferent", produit) +
                                                           " " + Traduire("KorLumConfirmezVousLImportation")))
        return false;
    }
    if (semaines_ > 0 &&
        !RefuserOuDemander(MRI_PremiereDateDifferente,
                           Traduire("KorLumLaPremiereDateLum") + " " + DateCourteVersTexte(p.DebutAnneeScolaire) + ") " +
                               Traduire("KorLumLaPremiereDateKorvale") + " " +
                               DateCourteVersTexte(avant_.DebutAnneeScolaire) + ").\n" +
                               Traduire("KorLumConfirmezVousLImportation")))
      return false;
    return JoursOuvres() && GrillePlanifiee();
  }

  // A day the base works that the source does not: its half-days closed, once accepted.
  bool JoursOuvres() {
    TParametresBase& p = ParametresBase();
    std::string jours;
    int32_t nombre = 0;
    for (int32_t j = 0; j < 7; ++j) {
      if (p.JoursOuvres[j] != 0 || avant_.JoursOuvres[j] == 0) continue;
      jours += (nombre++ == 0 ? "" : ", ") + NomJourSemaine(j);
      p.DemiJourneesOuvrees[2 * j] = p.DemiJourneesOuvrees[2 * j + 1] = 0;
    }
    if (nombre == 0) return true;
    return RefuserOuDemander(MRI_JourOuvreFerme, Traduire("KorLumLe") + " " + jours + " " +
                                                     Traduire(nombre == 1 ? "KorLUMNouveauJourOuvre" : "KorLUMNouveauJoursOuvres"));
  }

  bool GrillePlanifiee() {
    if (!EstPlanifie()) return true;
    const TParametresBase& p = ParametresBase();
    if (EntreeHeurePlace(0, false) != nullptr && LibellePremiereHeure_ != EntreeHeurePlace(0, false)->Libelle.Lire())
      return Refuser(MRI_LibelleHeureDifferent,
                     TraduireCleOuDefaut("KorLumLibelleHeureDifferent",
                                         "Le libell\xE9 de la premi\xE8re heure diff\xE8re de celui de la base."));
    if (p.GrilleHoraire.PlacesParJour != avant_.GrilleHoraire.PlacesParJour)
      return Refuser(MRI_NombrePlacesDifferent,
                     TraduireCleOuDefaut("KorLumNombrePlacesDifferent",
                                         "Le nombre de places par jour diff\xE8re de celui de la base."));
    return true;
  }

  // The user matches in the windows (cancelling one fails); the scheduled import takes the
  // remembered correspondences and refuses what stays unmatched.
  bool Rapprochements() {
    static constexpr uint8_t ORDRE[] = {GFC_Matieres, GFC_Professeurs, GFC_Classes, GFC_Groupes};
    if (EstPlanifie()) {
      for (uint8_t genre : ORDRE) LierParCorrespondances(genre);
      for (uint8_t genre : ORDRE)
        if (ResteEntiteConcerneeSansLien(genre))
          return Refuser(MRI_EntiteSansCorrespondance,
                         TraduireCleOuDefaut("KorLumEntiteSansCorrespondance",
                                             "Une entit\xE9 de l'export n'a pas de correspondant dans la base."));
      if (EstCoursSansDevoirsOrphelins(copie_))
        return Refuser(MRI_DevoirsOrphelins, TraduireCleOuDefaut("KorLumDevoirsOrphelins",
                                                                 "Des devoirs perdraient le cours qui les porte."));
      LierProfesseursParNomUnique();
      return true;
    }
    if (!ResteEntiteConcerneeSansLien(GFC_Professeurs)) LierProfesseursParNomUnique();
    for (uint8_t genre : ORDRE)
      if (ResteEntiteConcerneeSansLien(genre) && AfficherCorrespondances(genre, SC_EmploiDuTemps) != RESULTAT_VALIDE) {
        raison = RaisonCorrespondanceAnnulee();
        return false;
      }
    return true;
  }

  void GarderLibellePremiereHeure() {
    if (const TEntreeHeurePlace* e = EntreeHeurePlace(0, false)) {
      LibellePremiereHeure_ = e->Libelle.Lire();
      HeurePremierePlace_ = e->Heure;
    }
  }
  // Whole weeks between the source's first date and the base's (once `Calendrier` has run).
  int64_t Semaines() const { return semaines_; }
  double HeurePremierePlace() const { return HeurePremierePlace_; }

 private:
  static std::string FormaterCle(const char* cle, const std::string& valeur) {
    std::string texte = Traduire(cle);
    const size_t p = texte.find("%s");
    return p == std::string::npos ? texte + " " + valeur : texte.replace(p, 2, valeur);
  }
  const TParametresBase& avant_;
  const TCopieCoursImport& copie_;
  int64_t semaines_ = 0;
  std::string LibellePremiereHeure_;
  double HeurePremierePlace_ = 0;
};

// The base's courses ready for the source: its weeks leave them (all of them when the grid
// changed), so the source's courses merge into those alike.
void PreparerCoursPourSource(bool grilleChangee) {
  if (TableCours().Xi() == nullptr) return;
  TypeDomaineHebdomadaire semaines;
  for (uint32_t s = 1; s <= 52; ++s) semaines.Ajouter(int32_t(s));
  if (!grilleChangee) {
    semaines = {};
    PXi t = TableImportation(TABLE_COURS_IMPORTES);
    TParcoursXi parcours;
    CommencerParcoursXi(parcours, t, 1);
    TCoursImporte c{};
    while (t != nullptr && ParcoursSuivantXi(parcours, &c)) semaines = UnirDomaines(semaines, c.Semaines);
  }
  ParcourirCours([&] {
    const TypeDomaineHebdomadaire reste = SoustraireDomaines(CoursCourant().Domaine, semaines);
    if (!(reste == CoursCourant().Domaine)) ModifierDomaineCours(reste);
    return false;
  });
}
// A half-day of a working day that is not worked but now holds a course becomes worked; the
// user is told which. The working days are counted to give the course grid's column.
void OuvrirDemiJourneesAvecCours() {
  TParametresBase& p = ParametresBase();
  uint8_t demiJournees[14];
  std::memcpy(demiJournees, p.DemiJourneesOuvrees, sizeof(demiJournees));
  std::string lignes;
  int32_t nombre = 0, colonne = 0;
  for (int32_t jour = 0; jour < 7; ++jour) {
    if (p.JoursOuvres[jour] == 0) continue;
    for (int32_t demi = 0; demi < 2; ++demi) {
      uint8_t& ouvree = demiJournees[2 * jour + demi];
      if (ouvree != 0 || !ExisteCoursDemiJournee(colonne, demi)) continue;
      ouvree = 1;
      lignes += "\n" + NomJourSemaine(jour) + (demi == 0 ? " matin" : " apr\xE8s midi");
      ++nombre;
    }
    ++colonne;
  }
  if (nombre == 0) return;
  if (!EstPlanifie())
    AfficherMessage(true,
                    Traduire(nombre < 2 ? "KorLumImportSurLaDJNonOuvrees" : "KorLumImportSurDJNonOuvrees") + " " + lignes +
                        "\n" + Traduire(nombre < 2 ? "KorLumConsid\xE9r\xE9" "eOuvr\xE9" "e" : "KorLumConsid\xE9r\xE9" "eOuvr\xE9" "es"),
                    "", kmInformation, bmOk);
  // Through the parameter order (the clients follow); the base's record as it is otherwise.
  if (ModifierParametreBase(CodeModifierDemiJourneesOuvrees, demiJournees, sizeof(demiJournees)) ==
      TResultatModification::Refuse)
    std::memcpy(p.DemiJourneesOuvrees, demiJournees, sizeof(demiJournees));
}

// After a successful import, the calendar the source gives becomes the base's through the
// parameter setters (so the clients follow): reading the source wrote its first weekday, year
// start and year end over the base's record, which get the base's values back first. The first
// weekday is taken only for a source of the same week; a year start that moved brings the year
// end within the new year (the source's end when it gives one); the first week is recomputed,
// the dated data follow it when it moved, and the holidays are cut to the new year.
void AppliquerCalendrierSource(const TParametresBase& avant, TDateTime premiereSemaineAvant, int64_t semaines) {
  TParametresBase& p = ParametresBase();
  const int32_t premierJour = p.PremierJourSemaine;
  const double debut = p.DebutAnneeScolaire, fin = p.FinAnneeScolaire;
  p.PremierJourSemaine = avant.PremierJourSemaine;
  p.DebutAnneeScolaire = avant.DebutAnneeScolaire;
  p.FinAnneeScolaire = avant.FinAnneeScolaire;
  DebutPremiereSemaine() = premiereSemaineAvant;

  if (premierJour >= 1 && premierJour <= 7 && premierJour != avant.PremierJourSemaine && semaines == 0)
    ModifierParametreEntier(CodeModifierPremierJourSemaine, premierJour);
  double finVoulue = 0;
  if (debut != 0 && debut != avant.DebutAnneeScolaire) {
    ModifierParametreDate(CodeModifierDebutAnnee, debut);
    if (p.FinAnneeScolaire > debut + 363) finVoulue = fin != avant.FinAnneeScolaire && fin > debut ? fin : debut + 363;
  }
  // The first week from the new start and weekday (the year end kept within it); the old one
  // stays until the data have moved.
  CalculerDebutPremiereSemaine();
  const TDateTime premiereSemaine = DebutPremiereSemaine();
  if (finVoulue != 0) ModifierFinAnneeScolaire(-1, std::min(finVoulue, premiereSemaine + 363));
  if (premiereSemaineAvant != 0 && premiereSemaine != premiereSemaineAvant) {
    CrochetsCalendrier().RafraichirCalendrier.Executer();
    DebutPremiereSemaine() = premiereSemaineAvant;
    DecalerDonneesSurPremiereSemaine(premiereSemaine);
    DebutPremiereSemaine() = premiereSemaine;
  }
  if (TableJourFerie().Xi() != nullptr) AjusterJoursFeriesAnneeScolaire();
}

// The first place starting at another time: the attendance data move by the difference in
// places of the new grid. A time not set on either side (0) moves nothing.
void DecalerPresencesPremierePlace(double heureAvant) {
  const TEntreeHeurePlace* e = EntreeHeurePlace(0, false);
  const int32_t pas = ParametresBase().GrilleHoraire.PasHoraire;
  if (e == nullptr || e->Heure == 0 || heureAvant == 0 || pas <= 0 || e->Heure == heureAvant) return;
  const int32_t places = int32_t(std::lround((e->Heure - heureAvant) * 24 * 60 / pas));
  const auto& decaler = ServicesImportEmploiDuTemps().DecalerPresences;
  if (places != 0 && decaler) decaler(places);
}

// The base's courses left without week and without content go.
void SupprimerCoursSansSemaine() {
  if (TableCours().Xi() == nullptr) return;
  ParcourirCours([] { return CoursCourant().Domaine.EstVide() ? SupprimerCours() : false; });
}

// One entry of the base information journal per imported part, "-1:" before it when failed.
void Journaliser(bool echec) {
  if (DonnerTableDomaine(".IBA") == nullptr || DonnerTableDomaine(".IBA")->Xi() == nullptr) return;
  const std::string prefixe = echec ? "-1:" : "";
  const double maintenant = MaintenantCalendrier();
  const uint8_t type = EtatImportEntites().TypeImportBase;
  if (type == 11) {
    AjouterInformationBase(2, prefixe + "7", maintenant);
    return;
  }
  if (type == 12) {
    AjouterInformationBase(5, prefixe + "4", maintenant);
    return;
  }
  const uint8_t genre = type == 6 ? 5 : 2;
  struct {
    uint8_t Option;
    const char* Code;
    bool GenreSource;
  } const parties[] = {{OIL_EmploisDuTemps, "1", true},     {OIL_MajEleves, "2", true},
                       {OIL_NouveauxEleves, "3", true},     {OIL_MajProfesseurs, "4", false},
                       {OIL_AbsencesProfesseurs, "5", false}, {OIL_NouveauxProfesseurs, "6", false}};
  for (const auto& p : parties)
    if (EstOptionImportLum(p.Option)) AjouterInformationBase(p.GenreSource ? genre : 2, prefixe + p.Code, maintenant);
}

// The run's steps once the base is kept: the source read, the checks and matching, the
// absences and the courses; `echec` and `raison` say how it ended.
void ExecuterImport(const TParametresBase& avant, TDateTime premiereSemaineAvant, TCopieCoursImport& copie, TVerifications& verifications, bool& echec,
                    std::string& raison) {
  const bool emploisDuTemps = EstOptionImportLum(OIL_EmploisDuTemps);
  const auto& lire = ServicesImportEmploiDuTemps().LireSource;
  if (lire && !lire()) {
    echec = true;
    raison = TraduireCleOuDefaut("KorLumLectureImpossible", "L'export n'a pas pu \xEAtre lu.");
  }
  if (!echec && !emploisDuTemps && !EstPlanifie() && (EstOptionImportLum(OIL_NouveauxProfesseurs) || EstOptionImportLum(OIL_MajProfesseurs)) &&
      ResteEntiteConcerneeSansLien(GFC_Professeurs) &&
      AfficherCorrespondances(GFC_Professeurs, SC_EmploiDuTemps) != RESULTAT_VALIDE) {
    echec = true;
    raison = RaisonCorrespondanceAnnulee();
  }

  if (!echec && emploisDuTemps) {
    const TGrilleHoraire& grille = ParametresBase().GrilleHoraire;
    const bool grilleChangee = grille.PlacesParJour != avant.GrilleHoraire.PlacesParJour ||
                               grille.PasHoraire != avant.GrilleHoraire.PasHoraire;
    bool ok = verifications.Calendrier();
    if (ok && grilleChangee) ok = ConvertirCoursCopieNouvelleGrille(copie.Cours, avant.GrilleHoraire, grille);
    if (ok) ok = verifications.Rapprochements();
    if (ok && EstOptionImportLum(OIL_AbsencesProfesseurs) && EtatImportCours().SourceRecente) ImporterAbsencesProfesseurs();
    if (ok) {
      PreparerCoursPourSource(grilleChangee);
      CreerRelationsGroupeClasseImportees();
      bool coursEchec = false;
      ImporterCoursImportes(coursEchec, copie);
      ok = !coursEchec;
      // An older source's absences cancel courses: they come once the courses stand.
      if (ok && EstOptionImportLum(OIL_AbsencesProfesseurs) && !EtatImportCours().SourceRecente)
        ImporterAbsencesProfesseurs();
      if (ok) {
        SupprimerCoursSansSemaine();
        OuvrirDemiJourneesAvecCours();
        DecalerPresencesPremierePlace(verifications.HeurePremierePlace());
        MettreAJourVolumesHorairesServices();
        AppliquerCalendrierSource(avant, premiereSemaineAvant, verifications.Semaines());
      } else
        verifications.raison = "EcnCorrespondanceCahierTexteAnnulationImport";
    }
    if (!ok) {
      echec = true;
      raison = verifications.raison;
    }
  }

}

}  // namespace

void ImporterBaseEmploiDuTemps(bool& echec, std::string* raisonEchec) {
  echec = false;
  EtatImportEntites().ProfesseursTraites = false;
  const bool emploisDuTemps = EstOptionImportLum(OIL_EmploisDuTemps);
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  std::string raison;

  // What a failure puts back: the parameters, the files' content; the courses as they were for
  // the homework re-linking. The changes are announced only once the run has succeeded.
  const TParametresBase avant = ParametresBase();
  const TDateTime premiereSemaineAvant = DebutPremiereSemaine();
  std::unique_ptr<TInstantaneBase> instantane;
  TCopieCoursImport copie;
  TVerifications verifications(avant, copie);
  verifications.GarderLibellePremiereHeure();
  std::optional<TGardeNiveauNotification> notifications;
  // The students' import: the correspondence and class-change tables the source's reading fills.
  const bool eleves = EstOptionImportLum(OIL_NouveauxEleves) || EstOptionImportLum(OIL_MajEleves);
  if (eleves) {
    EtatCorrespondanceEleves().OptionsImportLum = EtatImportEntites().OptionsImportLum;
    CreerTableElevesARapprocher();
    CreerTablesChangementsClasse();
  }
  try {
    // The source's readers create reference records as they read, whatever the content: every
    // run is put back whole when it fails.
    if (base != nullptr) instantane = std::make_unique<TInstantaneBase>(*base);
    if (emploisDuTemps) {
      copie = CopierCoursDeLaBase();
      notifications.emplace(2);
    }
    ExecuterImport(avant, premiereSemaineAvant, copie, verifications, echec, raison);
  } catch (const std::exception& e) {
    // A step that raised leaves the run failed, never half done.
    echec = true;
    raison = e.what();
  } catch (...) {
    echec = true;
    raison = "erreur inattendue";
  }

  if (echec) {
    std::string erreur;
    if (instantane != nullptr && !instantane->Retablir(erreur)) {
      // The base could not be put back: said on screen and in the journal, never silently.
      AfficherMessage(true, "KorLumRetablissementImpossible : " + erreur, "", kmAlerte, bmOk);
      raison += " ; base non r\xE9tablie : " + erreur;
    }
    ParametresBase() = avant;
    DebutPremiereSemaine() = premiereSemaineAvant;
  } else if (!EtatImportEntites().ProfesseursTraites) {
    CreerProfesseursImportes(false);
  }
  if (!echec && emploisDuTemps)
    if (const auto& importee = ServicesImportEmploiDuTemps().GrilleImportee) importee();
  if (eleves) {
    if (!echec) ImporterElevesEmploiDuTemps();
    DetruireTableElevesARapprocher();
    DetruireTablesElevesEntrants();
    DetruireTablesChangementsClasse();
    EtatCorrespondanceEleves().OptionsImportLum = 0;
  }
  notifications.reset();
  if (echec) LibererFileNotifications();
  // The reasons go into the base once it is back as it was.
  if (verifications.motifs != 0) AjouterMotifsRefusImport(verifications.motifs);
  Journaliser(echec);
  if (echec) AjouterEvenementJournal("Base", JournalEvenements_RS_PrioriteWarning, "Echec Import Lum", raison);
  if (raisonEchec != nullptr) *raisonEchec = echec ? raison : std::string();
}

bool ConstruireBaseDepuisEmploiDuTemps() {
  const auto& lire = ServicesImportEmploiDuTemps().LireSource;
  if (lire && !lire()) return false;
  EtatImportEntites().OptionsImportLum |= OIL_Construction;
  CreerJoursFeriesImportes();
  CreerMatieresImportees();
  CreerCivilitesImportees();
  CreerNiveauxImportes();
  CreerProfesseursImportes(false);
  CreerMotifsAbsenceProfesseurImportes();
  CreerClassesImportees();
  CreerGroupesImportes();
  CreerRelationsGroupeClasseImportees();
  if (EtatImportCours().SourceRecente) ImporterAbsencesProfesseurs();
  bool echec = false;
  ImporterCoursImportes(echec, TCopieCoursImport{});
  if (!EtatImportCours().SourceRecente) ImporterAbsencesProfesseurs();
  MettreAJourVolumesHorairesServices();
  return true;
}

KORVALE_ATTEINDRE_CROCHETS(ImportEmploiDuTemps_ServicesImportEmploiDuTemps, ServicesImportEmploiDuTemps())

}  // namespace korvale
