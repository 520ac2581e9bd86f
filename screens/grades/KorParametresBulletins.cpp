/*
 * Keeps one in-memory record of report-card settings and fills it with defaults when the domain
 * announces that base 0 is being initialised. The installed handler calls the initialiser, which
 * sets the entries, switches and settings and composes both e-mail bodies from the base's
 * parameters. The accessors read that same record, so a change made through Parametres() is seen
 * by them at once.
 */
#include "screens/grades/KorParametresBulletins.h"

#include "domain/reference/KorParametresBase.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/KorCustomNetBase.h"

#include <algorithm>
#include <cstring>

namespace korvale {

namespace {

// This key registers the handler and later removes it, so both calls must use the same text.
const char* const KorParametresBulletinsUnite = "KorParametresBulletins";

// The static is created on the first call and value-initialised, which gives zeros before any
// defaults are written.
TEnregistrementParametresBulletins& KorParametresBulletinsRecord() {
  static TEnregistrementParametresBulletins record{};
  return record;
}

// Empties the 1025 characters of `zone`, then copies `texte` cut to the capacity: the terminator
// always stays.
void KorParametresBulletinsEcrireEmail(char (&zone)[LONGUEUR_MAX_TEXTE_EMAIL_BULLETIN + 1], const std::string& texte) {
  // Passing the array by reference makes sizeof give 1025; with a plain pointer it would give the
  // pointer's size.
  std::memset(zone, 0, sizeof zone);
  // The limit counts bytes: a text of 1500 is cut to 1024, and the last byte keeps the zero from
  // memset.
  std::memcpy(zone, texte.data(), std::min(texte.size(), LONGUEUR_MAX_TEXTE_EMAIL_BULLETIN));
}

// The greeting, an empty line, the heading of the kind, then the school's name, address, postal
// code, town and e-mail address joined by " - " (separators kept for empty fields).
std::string KorParametresBulletinsComposerEmail(int32_t indice, const std::string& cleEntete) {
  const TParametresBase& p = ParametresBase(indice);
  const char* const ligne = "\r\n";
  std::string texte = Traduire("EcnPrBulCherMonsieur") + ligne + ligne + Traduire(cleEntete) + ligne;
  texte += p.IdentiteEtablissement1.Lire() + " - " + p.IdentiteEtablissement2.Lire() + " - " +
           p.IdentiteEtablissement3.Lire() + " - " + p.IdentiteEtablissement4.Lire() + " - " +
           p.EMailEtablissement.Lire();
  return texte;
}

// The bounded length keeps the read inside the array even if a direct write to the record removed
// the terminator.
std::string KorParametresBulletinsLireEmail(const char* zone) {
  return std::string(zone, strnlen(zone, LONGUEUR_MAX_TEXTE_EMAIL_BULLETIN));
}

}  // namespace

TEnregistrementParametresBulletins& TParametresBulletins::Parametres() { return KorParametresBulletinsRecord(); }

// The e-mail texts are composed here and stored, so a later change of the school's identity
// appears in them only after another initialisation. Calling this again overwrites edited values.
void TParametresBulletins::InitialiserParametresBulletins(int32_t indice) {
  TEnregistrementParametresBulletins& r = Parametres();
  // The first index of Valeurs selects the value and the second the entry, so Valeurs[4] becomes
  // 20 and Valeurs[5] becomes 12 for the four entries.
  static constexpr int32_t valeursParDefaut[8] = {0, 0, 0, 0, 20, 12, 6, 6};
  for (int32_t e = 0; e < NOMBRE_ENTREES_BULLETIN; ++e) {
    r.PremierInterrupteur[e] = true;
    r.SecondInterrupteur[e] = false;
    for (int32_t v = 0; v < 8; ++v) r.Valeurs[v][e] = valeursParDefaut[v];
    r.PremierTexte[e].Ecrire("");
    r.SecondTexte[e].Ecrire("");
    r.Police[e].Ecrire("Arial");
  }
  // Switches 4 to 6 (index 3 to 5) keep what they hold.
  r.Interrupteurs[0] = r.Interrupteurs[1] = true;
  r.Interrupteurs[2] = false;
  r.Interrupteurs[6] = r.Interrupteurs[7] = r.Interrupteurs[8] = true;
  r.Interrupteurs[9] = r.Interrupteurs[10] = false;
  KorParametresBulletinsEcrireEmail(r.TexteEmail, KorParametresBulletinsComposerEmail(indice, "EcnPrBulEnteteEmail"));
  KorParametresBulletinsEcrireEmail(r.TexteEmailEntreprise,
                                    KorParametresBulletinsComposerEmail(indice, "EcnPrBulEMailEntreprise"));
  r.Reglage1 = 0;
  r.Reglage2 = 6;
  r.Reglage3 = 0;
  r.TexteReglage.Ecrire("");
  r.Reglage4 = 0;
  r.Reglage5 = 0;
}

bool TParametresBulletins::Interrupteur(int32_t numero) {
  // The range is tested before the array is read, so 0 or 12 gives false. Number 5 reads index 4,
  // one of those the initialiser leaves alone.
  return numero >= 1 && numero <= 11 && Parametres().Interrupteurs[numero - 1];
}

std::string TParametresBulletins::TexteEmail() { return KorParametresBulletinsLireEmail(Parametres().TexteEmail); }

std::string TParametresBulletins::TexteEmailEntreprise() {
  return KorParametresBulletinsLireEmail(Parametres().TexteEmailEntreprise);
}

// Unlike the initialiser, this also resets switches 4 to 6.
void TParametresBulletins::Vider() { Parametres() = TEnregistrementParametresBulletins{}; }

void InstallerParametresBulletins() {
  DonnerServicesDomaineBase().InitialiserDonnees.Enregistrer(KorParametresBulletinsUnite, [](int32_t indice) {
    // Initialisations of other bases are ignored, so they do not replace the texts made from base
    // 0.
    if (indice == 0) TParametresBulletins::InitialiserParametresBulletins(0);
  });
}

void LibererParametresBulletins() { DonnerServicesDomaineBase().InitialiserDonnees.Retirer(KorParametresBulletinsUnite); }

}  // namespace korvale
