/*
 * Builds the texts shown for the current student: names in several formats, classes, groups,
 * levels, regime and phone number. Names come straight from the record, while the labels of other
 * tables come through the hooks of ServicesEleve; a zero number or an unset hook gives an empty
 * text, not an error. The routines only read, but they need the student table positioned on the
 * right student. Those that take dates first find the student's class or membership for the
 * period, then ask for the labels.
 */
#include "domain/structure/KorEleveNoms.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "domain/structure/KorEleve.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {
// Only a to z change, whatever the locale; accented bytes pass through untouched.
char MajusculeAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char MinusculeAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Control characters count as blanks too. The casts to uint8_t keep accented bytes, negative in a
// signed char, from being trimmed as if they were below the space.
std::string SansBlancsAutour(const std::string& texte) {
  size_t debut = 0, fin = texte.size();
  while (debut < fin && static_cast<uint8_t>(texte[debut]) <= ' ') ++debut;
  while (fin > debut && static_cast<uint8_t>(texte[fin - 1]) <= ' ') --fin;
  return texte.substr(debut, fin - debut);
}

std::string LibelleDe(const TCrochetUnique<std::string(uint32_t)>& libelle, uint32_t numero) {
  return numero != 0 && libelle ? libelle(numero) : std::string();
}
}  // namespace

std::string FormaterPrenom(const std::string& prenom) {
  std::string texte;
  for (size_t i = 0; i < prenom.size(); ++i) {
    const char minuscule = MinusculeAscii(prenom[i]);
    // A space among the first three characters does not end the name: "LE ROY ANNE" gives "Le
    // roy", while "JEAN-PAUL MARIE" gives "Jean-Paul".
    if (i >= 3 && minuscule == ' ') break;
    texte += i == 0 || prenom[i - 1] == '-' ? MajusculeAscii(prenom[i]) : minuscule;
  }
  return texte;
}

void SeparerPrenoms(const std::string& prenoms, std::string& prenom1, std::string& prenom2, std::string& prenom3) {
  // The outputs are emptied before the input is read, so `prenoms` must not be the same string as
  // one of them.
  prenom1.clear();
  prenom2.clear();
  prenom3.clear();
  const size_t espace = prenoms.find(' ');
  // A leading space means no split at all: the whole text, space included, becomes the first name.
  if (espace == std::string::npos || espace == 0) {
    prenom1 = prenoms;
    return;
  }
  prenom1 = prenoms.substr(0, espace);
  const std::string reste = prenoms.substr(espace + 1);
  const size_t second = reste.find(' ');
  if (second == std::string::npos || second == 0) {
    prenom2 = reste;
    return;
  }
  prenom2 = reste.substr(0, second);
  // The third name takes all that remains: "ANNE MARIE LOUISE ROSE" gives ANNE, MARIE and "LOUISE
  // ROSE".
  prenom3 = reste.substr(second + 1);
}

std::string DonnerNomEleve(uint8_t format) {
  const TArticleEleve& e = EleveCourant();
  const std::string n = e.Nom.Lire(), p = e.Prenom.Lire(), p2 = e.Prenom2.Lire(), p3 = e.Prenom3.Lire();
  // For MARTIN and JEAN: 2 gives "MARTIN Jean", 3 "Jean MARTIN", 4 "MARTIN J.", 5 "MJ", 6
  // "MARTIN.JEAN". Without a first name, 2, 3, 4, 6 and 7 fall back to the name alone, with no
  // stray separator.
  switch (format) {
    case 0: return n;
    case 1: return p;
    case 2: return p.empty() ? n : n + " " + FormaterPrenom(p);
    case 3: return p.empty() ? n : FormaterPrenom(p) + " " + n;
    case 4: return p.empty() ? n : n + " " + MajusculeAscii(p[0]) + ".";
    case 5: {
      std::string initiales;
      if (!n.empty()) initiales += MajusculeAscii(n[0]);
      if (!p.empty()) initiales += MajusculeAscii(p[0]);
      // A single initial takes a full stop, "M."; two stand without one.
      return initiales.size() == 1 ? initiales + "." : initiales;
    }
    case 6: return p.empty() ? n : n + "." + p;
    case 7: return p.empty() ? n : n + "_" + p;
    case 8: {
      // Trimmed first, since a leading space would make the first word empty. With no space left,
      // find gives npos and substr keeps the whole text.
      const std::string mot = SansBlancsAutour(p);
      return mot.substr(0, mot.find(' '));
    }
    case 9: {
      const size_t espace = p2.find(' ');
      return espace == std::string::npos ? p2 : p2.substr(espace + 1);
    }
    case 10: return p + (p2.empty() ? "" : " " + p2) + (p3.empty() ? "" : " " + p3);
    default: return std::string();
  }
}

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_ELEVE_NOMS, TableEleve)

std::string DonnerNomPrenomEleve() { return DonnerNomEleve(2); }
std::string DonnerNomPrenomEleveDeReference(uint32_t eleve) { return DonnerNomEleveDeReference(eleve, 2); }
std::string DonnerPrenomEleveFormate() { return FormaterPrenom(EleveCourant().Prenom.Lire()); }

std::string DonnerClassesEleve(double debut, double fin) {
  // A history student gets a fixed label, whatever the period, and the class hooks are not called.
  if (EleveCourant().Historique != 0) return Traduire("KorEleveHistorique");
  const TServicesEleve& s = ServicesEleve();
  std::string texte;
  if (!s.ClassesDeEleve || !s.LibelleClasse) return texte;
  for (uint32_t classe : s.ClassesDeEleve(TableEleve().NumeroCourant(), debut, fin))
    texte += (texte.empty() ? "" : ", ") + s.LibelleClasse(classe);
  return texte;
}

std::string DonnerNomClasseEleveALaDate(double date) {
  const TServicesEleve& s = ServicesEleve();
  const uint32_t eleve = TableEleve().NumeroCourant();
  const uint32_t classe = eleve != 0 && s.ClasseDeEleveALaDate ? s.ClasseDeEleveALaDate(eleve, date) : 0;
  return classe != 0 ? LibelleDe(s.LibelleClasse, classe) : std::string();
}

std::string DonnerNomDerniereClasseEleve(double debut, double fin) {
  const TServicesEleve& s = ServicesEleve();
  const uint32_t eleve = TableEleve().NumeroCourant();
  if (eleve == 0) return std::string();
  // History students have their own hook, so the dates given are not used for them.
  if (EleveCourant().Historique != 0)
    return s.LibelleClasseHistorique ? s.LibelleClasseHistorique(eleve) : std::string();
  // The memberships come in end-date order: the last class is the latest end's.
  const std::vector<uint32_t> classes = s.ClassesDeEleve ? s.ClassesDeEleve(eleve, debut, fin) : std::vector<uint32_t>();
  return classes.empty() ? std::string() : LibelleDe(s.LibelleClasse, classes.back());
}

namespace {
// The names of `groupes` that `garder` accepts, joined by `separateur`.
std::string JoindreGroupesEleve(const std::vector<uint32_t>& groupes, const std::string& separateur,
                                const std::function<bool(uint32_t)>& garder) {
  std::string texte;
  // With this hook unset each name is empty and so is the joined text, because a separator is
  // added only once there is some text.
  const auto& libelle = ServicesEleve().LibelleGroupe;
  for (uint32_t groupe : groupes)
    if (garder(groupe)) texte += (texte.empty() ? "" : separateur) + (libelle ? libelle(groupe) : std::string());
  return texte;
}
}  // namespace

namespace {
// The current student's class membership with the latest end over [debut, fin] (false when
// none, or when the memberships or groups are not served).
bool AppartenanceEleveCourant(double debut, double fin, uint32_t& eleve, double& de, double& a) {
  const TServicesEleve& s = ServicesEleve();
  eleve = TableEleve().NumeroCourant();
  // The hooks are tested before the call, so a true answer also tells the callers that
  // GroupesDeEleve can be used. `de` and `a` then hold the dates of the membership found.
  return eleve != 0 && s.DerniereAppartenanceClasse && s.GroupesDeEleve &&
         s.DerniereAppartenanceClasse(eleve, debut, fin, de, a);
}
}  // namespace

std::string DonnerGroupesEleve(const std::string& separateur, double debut, double fin) {
  uint32_t eleve = 0;
  double de = 0, a = 0;
  if (!AppartenanceEleveCourant(debut, fin, eleve, de, a)) return std::string();
  // Groups are asked for over the dates of the last class membership, not over the period given,
  // so the result can reach outside [debut, fin].
  return JoindreGroupesEleve(ServicesEleve().GroupesDeEleve(eleve, de, a), separateur, [](uint32_t) { return true; });
}

std::string DonnerGroupesEleveALaDate(const std::string& separateur, double date) {
  const TServicesEleve& s = ServicesEleve();
  uint32_t eleve = 0;
  double de = 0, a = 0;
  if (!AppartenanceEleveCourant(date, date, eleve, de, a)) return std::string();
  // A membership that began before the school year is cut to its start, so that last year's groups
  // stay out.
  if (s.DebutAnneeScolaire) de = std::max(de, s.DebutAnneeScolaire());
  const std::vector<uint32_t> aLaDate = s.GroupesDeEleve(eleve, date, date);
  // The period's list sets the order of the names and the list at the date acts as a filter:
  // groups A, B, C over the period with C and A at the date give A, then C.
  return JoindreGroupesEleve(s.GroupesDeEleve(eleve, de, a), separateur, [&](uint32_t groupe) {
    return std::find(aLaDate.begin(), aLaDate.end(), groupe) != aLaDate.end();
  });
}

std::string DonnerLibelleExamenEleve() { return LibelleDe(ServicesEleve().LibelleExamen, EleveCourant().SerieExamen); }

std::string DonnerLibelleRegimeEleve(bool internesSeulement, bool entreParentheses) {
  std::string libelle = LibelleDe(ServicesEleve().LibelleRegime, EleveCourant().RegimeCourant);
  if (internesSeulement) {
    // Only the first seven letters count, in any case: "Interne semaine" is kept, and a label that
    // starts otherwise becomes empty, without parentheses.
    std::string debut = libelle.substr(0, 7);
    for (char& c : debut) c = MajusculeAscii(c);
    if (debut != "INTERNE") libelle.clear();
  }
  return entreParentheses && !libelle.empty() ? "(" + libelle + ")" : libelle;
}

std::string DonnerLibelleNiveauASSR(uint8_t niveau) {
  switch (niveau) {
    case 1: return Traduire("EcnEleveNiveauASSR") + " 1";
    case 2: return Traduire("EcnEleveNiveauASSR") + " 2";
    case 3: return Traduire("EcnEleveNiveauxASSR") + " 1 et 2";
    // Covers 0 and any value above 3.
    default: return Traduire("EcnEleveNiveauASSRAucune");
  }
}

std::string DonnerLibelleNiveauB2I(uint8_t niveau) {
  static const char* const cles[] = {"EcnEleveNiveauB2IAucun", "EcnEleveB2IEcole", "EcnEleveB2ICollege",
                                     "EcnEleveB2ILyceeCFA"};
  // The bound protects the four-entry array: a level of 4 or more reads as level 0.
  return Traduire(cles[niveau <= 3 ? niveau : 0]);
}

std::string DonnerLibelleNiveauASSREleve() { return DonnerLibelleNiveauASSR(EleveCourant().NiveauASSR); }
std::string DonnerLibelleNiveauB2IEleve() { return DonnerLibelleNiveauB2I(EleveCourant().NiveauB2I); }
// Only the value 1 counts as holding it; any other stored value reads as no.
bool EstTitulaireAFPSEleve() { return EleveCourant().TitulaireAFPS == 1; }
std::string DonnerLibelleAFPSEleve() { return Traduire(EstTitulaireAFPSEleve() ? "KorEleveAFPSOui" : "KorEleveAFPSNon"); }

std::string DonnerTelephonePortableEleveFormate() {
  const std::string numero = EleveCourant().Portable.Lire();
  // More than 10 characters, as with a country prefix or a number already spaced, is returned as
  // stored.
  if (numero.empty() || numero.size() > 10) return numero;
  std::string texte;
  // Cuts pairs: "0102030405" gives "01 02 03 04 05". The size test must come before substr, which
  // throws when the start is past the end, as with 6 digits at i = 8.
  for (size_t i = 0; i < 10; i += 2) texte += (i == 0 ? "" : " ") + (i < numero.size() ? numero.substr(i, 2) : "");
  return texte;
}

std::string DonnerLibellePaysAdresseEleve() { return LibelleDe(ServicesEleve().LibellePays, EleveCourant().PaysAdresse); }

}  // namespace korvale
