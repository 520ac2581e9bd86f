/*
 * Turns what is typed or picked in a settings panel into changes of the backup and archiving
 * parameters, and turns those parameters back into displayable values. Free functions parse, check
 * and format single values; the class wraps them around a borrowed backup task and archiving
 * object. A command first passes `Modifiable`, then changes the parameters, then ends in
 * `ValiderModification`, except the manual backup, which changes no setting. Backup parameters are
 * copied, edited and handed back through `AffecterParametres`, while archiving ones are edited
 * through a reference. Refusals come before the write, so a refused entry leaves the parameters as
 * they were.
 */
#include "server/ArchivageEtSauvegarde.h"

#include <algorithm>
#include <cmath>

#include "foundation/system/AffichageResultat.h"
#include "foundation/system/BCDirectory.h"
#include "foundation/system/CustomTime.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "network/transport/HorlogeTransport.h"
#include "server/backup/Sauvegarde.h"
#include "server/backup/SauvegardesRadirir.h"

namespace korvale {

namespace {
// The position in this table is the index the panel exchanges, so its order must match the cases
// of `IndiceFrequenceSauvegarde`. Each count is 24 divided by the interval: index 2 is every 4
// hours, hence 6 a day.
const TFrequenceSauvegarde KFrequences[KNombreFrequencesSauvegarde] = {
    {"EcnArchivageEtSauvegardeToutesLesHeures", 24},   {"EcnArchivageEtSauvegardeToutesLes2Heures", 12},
    {"EcnArchivageEtSauvegardeToutesLes4Heures", 6},   {"EcnArchivageEtSauvegardeToutesLes6Heures", 4},
    {"EcnArchivageEtSauvegardeToutesLes12Heures", 2},  {"EcnArchivageEtSauvegardeToutesLes24Heures", 1},
};

}  // namespace

const TFrequenceSauvegarde& FrequenceSauvegarde(int32_t indice) {
  // Clamping keeps the access inside the table: -1 gives the hourly entry, 9 gives the daily one.
  return KFrequences[std::clamp(indice, 0, KNombreFrequencesSauvegarde - 1)];
}

// Works on the interval in hours, not on the backups a day: 12 hours gives index 4, whose entry
// holds 2 a day. An interval outside the list, such as 3, shows as index 0.
int32_t IndiceFrequenceSauvegarde(int32_t intervalleEnHeures) {
  switch (intervalleEnHeures) {
    case 2: return 1;
    case 4: return 2;
    case 6: return 3;
    case 12: return 4;
    case 24: return 5;
    default: return 0;
  }
}

std::string TexteFrequenceSauvegarde(int32_t nombreSauvegardes) {
  if (nombreSauvegardes < 2) return TraduireCleOuDefaut("EcnArchivageEtSauvegardeUneSauvegarde", "1 sauvegarde par jour");
  return TraduireFormat("EcnArchivageEtSauvegardeNbSauvegardes", "%d sauvegardes par jour", {nombreSauvegardes});
}

std::string TexteHeureArchivage(double heure) {
  // `heure` is a fraction of a day, rounded to the nearest minute: 0.75 gives 1080, shown as
  // "18:00". The modulo comes after the rounding, so 0.9999, which rounds to 1440, wraps to
  // "00:00" instead of showing "24:00".
  int32_t minutes = static_cast<int32_t>(std::lround(heure * 24 * 60)) % (24 * 60);
  return DeuxChiffres(minutes / 60) + ":" + DeuxChiffres(minutes % 60);
}

bool ModifierNbArchivesConservees(TypeParametresArchivage& p, const std::string& saisie, std::string& message) {
  std::string t = saisie;
  // With an entry made only of blanks, the search answers npos and this erases everything; the
  // next line then computes npos + 1 = 0 and erases from the start of an empty string, which is
  // valid.
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  // The digit test and the limit of 4 characters run before `std::stoi`, which can then neither
  // throw nor overflow. Signs are refused, leading zeros are accepted ("0030" is 30), and a failed
  // test becomes 0, which the range check below rejects.
  bool chiffres = !t.empty() && t.size() <= 4 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  int32_t n = chiffres ? std::stoi(t) : 0;
  if (n < 1 || n > 30) {
    message = Traduire("EcnArchivageEtSauvegardeValeurInvalide") + " 1" + " " + Traduire("EcnArchivageEtSauvegardeEt") +
              " 30.";
    return false;
  }
  p.NbArchivesConservees = n;
  return true;
}

bool ModifierHeureArchivage(TypeParametresArchivage& p, const std::string& saisie, TDateTime maintenant,
                            std::string& message) {
  std::string t = saisie;
  // Tested before the length, so that a blank entry counts as no change rather than as a malformed
  // time.
  if (TCustomTime::EstSaisieHeureVide(t)) return true;
  t = saisie;
  // The length of exactly 5 also guarantees that the two-character reads at positions 0 and 3
  // below stay inside the string.
  if (t.size() != 5 || !TCustomTime::VerifierSaisieHeure(t, 'h')) {
    message = Traduire("EcnArchivageEtSauvegardeHoraireNonValide");
    return false;
  }
  // Reads two characters as a number, blanks allowed: " 8" and "8 " both give 8, and two blanks
  // give 0, since `std::stoi` would throw on an empty string.
  auto nombre = [&](size_t d) {
    std::string s = t.substr(d, 2);
    s.erase(0, s.find_first_not_of(' '));
    return s.empty() ? 0 : std::stoi(s);
  };
  p.Heure = TCustomTime::DonnerHeure(static_cast<uint16_t>(nombre(0)), static_cast<uint16_t>(nombre(3)));
  // Dates count in days, so the floor is today at midnight. At noon (day + 0.5), an entry of 18h00
  // gives day + 0.75, still to come; 06h00 gives day + 0.25, already past, and moves to the next
  // day. The tolerance 1 / 86400000 is one millisecond expressed in days.
  p.ProchainArchivage = std::floor(maintenant) + p.Heure;
  if (maintenant - p.ProchainArchivage > 1.0 / 86400000.0) p.ProchainArchivage += 1;
  return true;
}

// ---- TReglagesArchivageEtSauvegarde ----

namespace {
std::string Rogner(const std::string& s) {
  const size_t d = s.find_first_not_of(" \t");
  if (d == std::string::npos) return {};
  return s.substr(d, s.find_last_not_of(" \t") - d + 1);
}
}  // namespace

TReglagesArchivageEtSauvegarde::TReglagesArchivageEtSauvegarde(TTacheSauvegardeKorvale& tache, TArchivage& archivage,
                                                               const IHorlogeMurale& horloge, bool enService,
                                                               TSauvegarder sauvegarder, TValider valider)
    : FTache(tache),
      FArchivage(archivage),
      FHorloge(horloge),
      FEnService(enService),
      FSauvegarder(std::move(sauvegarder)),
      FValider(std::move(valider)) {}

// Both lambdas keep a reference to `s`, as do the task and archiving members, so `s` must outlive
// this object.
TReglagesArchivageEtSauvegarde::TReglagesArchivageEtSauvegarde(TSauvegardesRadirir& s, const IHorlogeMurale& horloge,
                                                               bool enService)
    : TReglagesArchivageEtSauvegarde(
          s.Tache(), s.Archivage(), horloge, enService, [&s] { return s.SauvegarderMaintenant(); },
          [&s](std::string& erreur) { return s.ValiderModification(erreur); }) {}

// Without a loaded base the setting fields keep their defaults and only the caption is filled. The
// two error states are read outside that branch.
TEtatReglagesSauvegarde TReglagesArchivageEtSauvegarde::Actualiser() const {
  TEtatReglagesSauvegarde e;
  e.BaseChargee = FTache.Gestionnaire().EstBaseChargee();
  if (e.BaseChargee) {
    const TypeParametresSauvegarde& s = FTache.Parametres();
    const TypeParametresArchivage& a = FArchivage.Parametres();
    e.SauvegardeActive = s.Actif != 0;
    e.IndiceFrequence = IndiceFrequenceSauvegarde(FTache.DonnerIntervalleEnHeures());
    e.TexteFrequence = TexteFrequenceSauvegarde(s.NombreSauvegardes);
    e.DossierSauvegardes = s.Dossier;
    e.ArchivageActif = a.Actif != 0;
    e.HeureArchivage = TexteHeureArchivage(a.Heure);
    e.NbArchivesConservees = a.NbArchivesConservees;
    e.DossierArchives = a.Dossier;
    e.AvecPhotos = a.AvecPhotos != 0;
    e.AvecLettresType = a.AvecLettresType != 0;
    e.AvecDocumentsJoints = a.AvecDocumentsJoints != 0;
  } else {
    e.Legende = Traduire("EcnArchivageEtSauvegardePasModifParametresSauvegardePossible") + "\r\n" +
                Traduire("EcnArchivageEtSauvegardeParametresEnregistresDansBase");
  }
  if (FTache.EstEnErreur()) e.MessageProblemeSauvegarde = Traduire("EcnArchivageEtSauvegardeMauvaiseSauvegarde");
  if (FArchivage.EstEnErreur()) e.MessageProblemeArchivage = Traduire("EcnArchivageEtSauvegardeMauvaisArchivage");
  return e;
}

// Gate of the panel's commands: `message` is written only on refusal, and callers return at once.
bool TReglagesArchivageEtSauvegarde::Modifiable(std::string& message) const {
  if (FTache.Gestionnaire().EstBaseChargee()) return true;
  message = Traduire("EcnArchivageEtSauvegardePasModifParametresSauvegardePossible");
  return false;
}

bool TReglagesArchivageEtSauvegarde::ValiderModification(std::string& message) {
  // With no base or no validation function there is nothing to write, and that counts as success.
  if (!FTache.Gestionnaire().EstBaseChargee() || !FValider) return true;
  std::string erreur;
  if (FValider(erreur)) return true;
  // The byte E8 is "è" in Latin-1; the escape stops there because "t" is not a hexadecimal digit.
  message = "Impossible d'enregistrer les param\xE8tres de la base : " + erreur;
  return false;
}

bool TReglagesArchivageEtSauvegarde::ActiverSauvegarde(bool actif, std::string& message) {
  if (!Modifiable(message)) return false;
  TypeParametresSauvegarde p = FTache.Parametres();
  p.Actif = actif ? 1 : 0;
  FTache.AffecterParametres(p);
  return ValiderModification(message);
}

bool TReglagesArchivageEtSauvegarde::ActiverArchivage(bool actif, std::string& message) {
  if (!Modifiable(message)) return false;
  FArchivage.Parametres().Actif = actif ? 1 : 0;
  return ValiderModification(message);
}

bool TReglagesArchivageEtSauvegarde::ChoisirFrequence(int32_t indice, std::string& message) {
  if (!Modifiable(message)) return false;
  TypeParametresSauvegarde p = FTache.Parametres();
  p.NombreSauvegardes = FrequenceSauvegarde(indice).ParJour;
  FTache.AffecterParametres(p);
  return ValiderModification(message);
}

bool TReglagesArchivageEtSauvegarde::ModifierNbArchivesConservees(const std::string& saisie, std::string& message) {
  // The `korvale::` qualifier is needed: inside the class the method of the same name hides the
  // free function. The `||` keeps the entry from being parsed when no base is loaded.
  if (!Modifiable(message) || !korvale::ModifierNbArchivesConservees(FArchivage.Parametres(), saisie, message))
    return false;
  return ValiderModification(message);
}

bool TReglagesArchivageEtSauvegarde::ModifierHeureArchivage(const std::string& saisie, std::string& message) {
  if (!Modifiable(message)) return false;
  std::string t = saisie;
  // The free function accepts only "h" as separator, so "18:30" becomes "18h30". A blank entry
  // succeeds there without a change, and validation still runs.
  if (t.size() == 5 && t[2] == ':') t[2] = 'h';
  if (!korvale::ModifierHeureArchivage(FArchivage.Parametres(), t, FHorloge.Maintenant(), message)) return false;
  return ValiderModification(message);
}

bool TReglagesArchivageEtSauvegarde::ModifierElementArchive(TElementArchive element, bool avec, std::string& message) {
  if (!Modifiable(message)) return false;
  TypeParametresArchivage& a = FArchivage.Parametres();
  // A reference to the chosen flag, so the assignment below lands directly in the archiving
  // parameters.
  uint8_t& champ = element == TElementArchive::Photos        ? a.AvecPhotos
                   : element == TElementArchive::LettresType ? a.AvecLettresType
                                                             : a.AvecDocumentsJoints;
  champ = avec ? 1 : 0;
  return ValiderModification(message);
}

// Although const, this can create folders on disk. The settings themselves stay unchanged: a
// default folder returned here is stored only if the user then picks it through `ChoisirDossier`.
std::string TReglagesArchivageEtSauvegarde::DossierDeDepart(TDossierReglage quel) const {
  const std::string dossier =
      quel == TDossierReglage::Sauvegardes ? FTache.Parametres().Dossier : FArchivage.Parametres().Dossier;
  if (!dossier.empty() && TDirectory::Creer(dossier)) return dossier;
  const std::string base = FTache.Gestionnaire().DonnerCheminBase();
  const std::string defaut = quel == TDossierReglage::Sauvegardes
                                 ? TTacheSauvegardeKorvale::DossierParDefaut(base)
                                 : ParametresArchivageParDefaut(base, FHorloge.Maintenant(), false).Dossier;
  TDirectory::Creer(defaut);
  return defaut;
}

bool TReglagesArchivageEtSauvegarde::ChoisirDossier(TDossierReglage quel, const std::string& dossier,
                                                    std::string& message) {
  if (!Modifiable(message)) return false;
  const std::string choisi = Rogner(dossier);
  if (!choisi.empty()) {
    // Checked before either setting is touched; outside service mode a network folder is accepted.
    if (FEnService && DonnerEtatDisque(choisi).Reseau) {
      message = Traduire("EcnArchivageEtSauvegardeServiceNtImpossibleRepertoireArchEtSauvSurLecteurReseau");
      return false;
    }
    if (quel == TDossierReglage::Sauvegardes) {
      TypeParametresSauvegarde p = FTache.Parametres();
      p.Dossier = choisi;
      FTache.AffecterParametres(p);
    } else {
      FArchivage.Parametres().Dossier = choisi;
    }
  }
  return ValiderModification(message);
}

bool TReglagesArchivageEtSauvegarde::Reinitialiser(std::string& message) {
  if (!Modifiable(message)) return false;
  FTache.InitialiserParDefaut();
  // Assigning through the reference replaces the whole archiving record, including the time, the
  // folder and the number kept.
  FArchivage.Parametres() =
      ParametresArchivageParDefaut(FTache.Gestionnaire().DonnerCheminBase(), FHorloge.Maintenant(), true);
  return ValiderModification(message);
}

bool TReglagesArchivageEtSauvegarde::SauvegarderManuellement(std::string& message) {
  if (!Modifiable(message)) return false;
  if (!FSauvegarder) {
    message = "Sauvegarde indisponible";
    return false;
  }
  TResultat* r = FSauvegarder();
  // A null result means success. Otherwise the text must be taken before `Free`, because this
  // method owns the result.
  if (!r) return true;
  message = DonnerTexteResultat(r);
  r->Free();
  return false;
}

int32_t TReglagesArchivageEtSauvegarde::Quitter() {
  return FTache.Gestionnaire().EstBaseChargee() ? FArchivage.DetruireAnciennesArchivesSiBesoin() : 0;
}

}  // namespace korvale
