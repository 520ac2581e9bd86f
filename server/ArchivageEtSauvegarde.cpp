#include "server/ArchivageEtSauvegarde.h"

#include <algorithm>
#include <cmath>

#include "foundation/system/CustomTime.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {
const TFrequenceSauvegarde KFrequences[KNombreFrequencesSauvegarde] = {
    {"EcnArchivageEtSauvegardeToutesLesHeures", 24},   {"EcnArchivageEtSauvegardeToutesLes2Heures", 12},
    {"EcnArchivageEtSauvegardeToutesLes4Heures", 6},   {"EcnArchivageEtSauvegardeToutesLes6Heures", 4},
    {"EcnArchivageEtSauvegardeToutesLes12Heures", 2},  {"EcnArchivageEtSauvegardeToutesLes24Heures", 1},
};

std::string Deux(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

const TFrequenceSauvegarde& FrequenceSauvegarde(int32_t indice) {
  return KFrequences[std::clamp(indice, 0, KNombreFrequencesSauvegarde - 1)];
}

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
  if (nombreSauvegardes < 2) return Traduire("EcnArchivageEtSauvegardeUneSauvegarde");
  return TraduireFormat("EcnArchivageEtSauvegardeNbSauvegardes", "%d sauvegardes par jour", {nombreSauvegardes});
}

std::string TexteHeureArchivage(double heure) {
  int32_t minutes = static_cast<int32_t>(std::lround(heure * 24 * 60)) % (24 * 60);
  return Deux(minutes / 60) + ":" + Deux(minutes % 60);
}

bool ModifierNbArchivesConservees(TypeParametresArchivage& p, const std::string& saisie, std::string& message) {
  std::string t = saisie;
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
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
  if (TCustomTime::EstSaisieHeureVide(t)) return true;
  t = saisie;
  if (t.size() != 5 || !TCustomTime::VerifierSaisieHeure(t, 'h')) {
    message = Traduire("EcnArchivageEtSauvegardeHoraireNonValide");
    return false;
  }
  auto nombre = [&](size_t d) {
    std::string s = t.substr(d, 2);
    s.erase(0, s.find_first_not_of(' '));
    return s.empty() ? 0 : std::stoi(s);
  };
  p.Heure = TCustomTime::DonnerHeure(static_cast<uint16_t>(nombre(0)), static_cast<uint16_t>(nombre(3)));
  p.ProchainArchivage = std::floor(maintenant) + p.Heure;
  if (maintenant - p.ProchainArchivage > 1.0 / 86400000.0) p.ProchainArchivage += 1;
  return true;
}

}  // namespace korvale
