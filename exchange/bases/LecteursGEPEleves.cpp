// The GEP readers of families and students: F_ERE's families kept whole in memory for the
// students that name them, and F_ELE's GEP identities given to the students of the base for the
// absence import. Installed in `LecteursGEP` by `InstallerLecteursElevesGEP`.
#include <cmath>

#include "domain/reference/KorPays.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveIdentification.h"
#include "exchange/bases/Gep.h"
#include "exchange/bases/LecteursGEP.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"

namespace korvale {

namespace {

TTablesGEP& TablesElevesGEP() {
  if (!TablesGEP()) CreerTablesGEP();
  return *TablesGEP();
}

// A whole number read from a text field; False when it is not one.
bool LireEntierGEP(const std::string& texte, uint32_t& valeur) {
  if (texte.empty() || texte.size() > 9 || texte.find_first_not_of("0123456789") != std::string::npos) return false;
  valeur = static_cast<uint32_t>(std::stoul(texte));
  return true;
}

// An address line: the first 32 characters, right-trimmed.
std::string LireAdresseGEP(TFichierDBase& f, const std::string& champ) {
  std::string texte;
  if (ExisteChampDBase(f, champ)) LireChampDBaseEnChaine(f, champ, texte, true);
  texte = texte.substr(0, 32);
  texte.erase(texte.find_last_not_of(' ') + 1);
  return texte;
}

// A name compared with a phone line's: plain ASCII capitals.
std::string NomCompareGEP(const std::string& texte) {
  return TMethodesChaine::EnMajuscules(
      WideVersPageDeCode(PageDeCodeVersWide(texte, 1252), kPageDeCodeUSASCII));
}

// One person of a family from its fields (the second person's names start with "EREA").
void LirePersonneGEP(TFichierDBase& f, TPersonneResponsable& p, const std::string& prefixe, bool seconde) {
  const TTablesGEP& tables = TablesElevesGEP();
  p.Nom.Ecrire(LireTexteGEP(f, prefixe + "NOM", 25));
  p.Prenom.Ecrire(LireTexteGEP(f, prefixe + "PRE", 25));
  p.Adresse1.Ecrire(LireAdresseGEP(f, prefixe + "ADR"));
  if (!seconde) p.Adresse2.Ecrire(LireAdresseGEP(f, prefixe + "ADRS"));
  p.CodePostal.Ecrire(LireTexteGEP(f, prefixe + "CLD", 10));
  const std::string pays = LireTexteGEP(f, prefixe + "PAY", 3);
  if (!pays.empty() && RechercherPaysGEP(pays)) p.Pays = TablePays().NumeroCourant();
  p.Ville.Ecrire(LireTexteGEP(f, prefixe + "LCOM", 32));
  const auto situation = tables.Situations.find(LireTexteGEP(f, prefixe + "SITU", 1));
  if (situation != tables.Situations.end()) p.Situation = situation->second;
  const auto profession = tables.Nomenclatures.find({"CS", LireTexteGEP(f, prefixe + "CSP", 2)});
  if (profession != tables.Nomenclatures.end()) p.Profession = profession->second.Article;
}

bool LireResponsablesGEP(TFichierDBase& f) {
  const std::string numero = LireTexteGEP(f, "ERENO", 5);
  TFamilleGEP famille;
  TArticleResponsable& r = famille.Responsable;
  InitialiserArticleResponsable(r);
  uint32_t ident = 0;
  r.Ident = LireEntierGEP(numero, ident) ? ident : 0;
  TPersonneResponsable &premiere = r.Personnes[0], &seconde = r.Personnes[1];
  LirePersonneGEP(f, premiere, "ERE", false);
  LirePersonneGEP(f, seconde, "EREA", true);
  famille.Options[0][0] = famille.Options[0][1] = true;
  const auto differe = [](const auto& a, const auto& b) { return !b.EstVide() && a.Lire() != b.Lire(); };
  famille.Options[1][0] = differe(premiere.Adresse1, seconde.Adresse1) || differe(premiere.Adresse2, seconde.Adresse2) ||
                          differe(premiere.CodePostal, seconde.CodePostal) || differe(premiere.Ville, seconde.Ville);
  int32_t* compteurs[] = {&premiere.NombreEnfantsACharge, &premiere.NombreEnfantsSecondDegre};
  const char* champs[] = {"ERETE", "EREEC"};
  for (int i = 0; i < 2; ++i) {
    double valeur = 0;
    if (ExisteChampDBase(f, champs[i])) LireChampDBaseEnNombre(f, champs[i], valeur);
    if (valeur != 0 && std::isfinite(valeur) && std::fabs(valeur) < 1e9) *compteurs[i] = static_cast<int32_t>(valeur);
  }
  const std::string noms[2] = {NomCompareGEP(premiere.Nom.Lire() + " " + premiere.Prenom.Lire()),
                               NomCompareGEP(seconde.Nom.Lire() + " " + seconde.Prenom.Lire())};
  for (int n = 1; n <= 3; ++n) {
    const std::string rang = std::to_string(n);
    TLigneTelephoneGEP& ligne = famille.Telephones[n - 1];
    ligne.Nom = LireTexteGEP(f, "ERENP" + rang, 20);
    // The numbers lose their separators before being cut, so that a number written in pairs
    // keeps all its digits.
    ligne.Personnel = NettoyerTelephoneGEP(LireTexteGEP(f, "EREPP" + rang, 255)).substr(0, 13);
    ligne.Travail = NettoyerTelephoneGEP(LireTexteGEP(f, "EREEP" + rang, 255)).substr(0, 13);
    const std::string nom = NomCompareGEP(ligne.Nom);
    TPersonneResponsable* personne = nom == noms[0] ? &premiere : nom == noms[1] ? &seconde : nullptr;
    if (personne == nullptr) continue;
    const auto portable = [](const std::string& numero) { return numero.rfind("06", 0) == 0; };
    if (!ligne.Personnel.empty())
      (portable(ligne.Personnel) ? personne->TelephonePortable : personne->TelephoneFixe).Ecrire(ligne.Personnel);
    if (!ligne.Travail.empty()) {
      if (portable(ligne.Travail) && personne->TelephonePortable.EstVide())
        personne->TelephonePortable.Ecrire(ligne.Travail);
      else
        personne->TelephoneBureau.Ecrire(ligne.Travail);
    }
  }
  TablesElevesGEP().Familles.emplace(numero, std::move(famille));
  return false;
}

// The absence import names students by their GEP number: each student of the base found by its
// name, given name and birth date takes it. Students are built from the first given name of
// ELEPRE, so the whole ELEPRE is tried first, then its first given name.
bool LireElevesAbsencesGEP(TFichierDBase& f) {
  uint32_t numero = 0;
  if (LireTexteGEP(f, "DIVCOD", 30).empty() || !LireEntierGEP(LireTexteGEP(f, "ELENOET", 255), numero)) return false;
  const std::string nom = LireTexteGEP(f, "ELENOM", 25), prenoms = LireTexteGEP(f, "ELEPRE", 255);
  TDateTime naissance = 0;
  if (ExisteChampDBase(f, "ELEDATNAIS")) LireChampDBaseEnDate(f, "ELEDATNAIS", naissance);
  if (!RechercherEleveParIdentite(nom, prenoms.substr(0, 25), naissance) &&
      !RechercherEleveParIdentite(nom, PremierPrenomGEP(prenoms), naissance))
    return false;
  TArticleEleve eleve = EleveCourant();
  eleve.ELENOET = numero;
  eleve.CodeRNE.Ecrire(EtatGEP().CodeEtablissementGEP);
  ModifierArticleEleve(eleve, false);
  return false;
}

}  // namespace

std::string PremierPrenomGEP(const std::string& prenoms) {
  const size_t blanc = prenoms.find(' ');
  return (blanc != std::string::npos && blanc >= 1 ? prenoms.substr(0, blanc) : prenoms).substr(0, 25);
}

void InstallerLecteursElevesGEP() {
  LecteursGEP()["LireResponsablesGEP"] = LireResponsablesGEP;
  LecteursGEP()["LireElevesAbsencesGEP"] = LireElevesAbsencesGEP;
}

}  // namespace korvale
