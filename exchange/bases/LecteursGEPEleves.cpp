// The GEP readers of families and students: F_ERE's families kept whole in memory for the
// students that name them, and F_ELE's GEP identities given to the students of the base for the
// absence import. Installed in `LecteursGEP` by `InstallerLecteursElevesGEP`.
#include <algorithm>
#include <cmath>

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEleveScolarite.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "users/MotDePasse.h"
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

// No upper bound on the assignment dates searched.
constexpr double PLUS_TARD_GEP = 1e9;

TTablesGEP& TablesElevesGEP() {
  if (!TablesGEP()) CreerTablesGEP();
  return *TablesGEP();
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
  r.NumeroResponsableGEP = LireEntierGEP(numero, ident) ? ident : 0;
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

// A base record found through a work table of codes (0: none).
uint32_t NomenclatureGEP(const std::string& nature, const std::string& code) {
  const auto trouve = TablesElevesGEP().Nomenclatures.find({nature, code});
  return trouve == TablesElevesGEP().Nomenclatures.end() ? 0 : trouve->second.Article;
}

uint32_t MEFGEP(const std::string& formation, const std::string& specialite, uint32_t classe) {
  if (!formation.empty() && RechercherMEF(formation, specialite)) return TableMEF().NumeroCourant();
  return classe != 0 ? DonnerMEFDeClasse(classe) : 0;
}

uint32_t MatiereDeCodeGEP(const std::string& code) {
  const std::vector<uint32_t> numeros = TableMatiere().Numeros(0, [&] {
    return reinterpret_cast<const TArticleMatiere*>(TableMatiere().Article())->Code.Lire() == code;
  });
  return numeros.empty() ? 0 : numeros.front();
}

uint32_t EtablissementGEP(const std::string& code) {
  return !code.empty() && PositionnerEtablissementSurCode(code) ? TableEtablissement().NumeroCourant() : 0;
}

TDateTime LireDateGEP(TFichierDBase& f, const std::string& champ) {
  TDateTime date = 0;
  if (ExisteChampDBase(f, champ)) LireChampDBaseEnDate(f, champ, date);
  return date;
}

// A date of leaving within the school year (after its start, less than 364 days after it).
bool EstSortieDeLAnneeGEP(TDateTime sortie) {
  const double debut = ParametresBase().DebutAnneeScolaire;
  return sortie > debut && sortie < debut + 364;
}

// Sex, nationality, birth place, national number and the two flags of an F_ELE row. The update
// (`renseignes`) takes the national number and the flags only when GEP gives them.
void LireIdentiteEleveGEP(TFichierDBase& f, TArticleEleve& eleve, bool renseignes) {
  eleve.Sexe = LireTexteGEP(f, "ELESEXE", 1) == "F" ? 1 : 0;
  const std::string nationalite = LireTexteGEP(f, "ELENAT", 3);
  if (!nationalite.empty() && RechercherPaysGEP(nationalite)) eleve.Nationalite = TablePays().NumeroCourant();
  const std::string ville = LireTexteGEP(f, "ELELNAIS", 255), departement = LireTexteGEP(f, "ELEDEPNAIS", 3),
                    pays = LireTexteGEP(f, "ELECNAIS", 3);
  if ((!ville.empty() || !departement.empty() || !pays.empty()) && RechercherLieuGEP(ville, departement, pays))
    eleve.LieuNaissance = TableLieu().NumeroCourant();
  const std::string ine = LireTexteGEP(f, "ELENONAT", 13), pupille = LireTexteGEP(f, "ELEPUPI", 1),
                    orphelin = LireTexteGEP(f, "ELEORPH", 1);
  if (!renseignes || !ine.empty()) eleve.INE.Ecrire(ine);
  if (!renseignes || !pupille.empty()) eleve.PupilleNation = pupille != "N";
  if (!renseignes || !orphelin.empty()) eleve.Orphelin = orphelin != "N";
}

// Regime, repeating, the previous year's class, MEF and school, this year's school and the entry
// date of an F_ELE row. The update (`renseignes`) takes the repeating flag only when GEP gives it.
void LireScolariteEleveGEP(TFichierDBase& f, TArticleEleve& eleve, bool renseignes) {
  TScolariteEleve& courante = ScolariteEleve(eleve, 1);
  courante.Regime = NomenclatureGEP("RG", LireTexteGEP(f, "ELEREG", 2));
  const std::string doublement = LireTexteGEP(f, "ELEDOUBL", 1);
  if (!renseignes || !doublement.empty()) courante.Redoublement = doublement == "O";
  courante.Etablissement = EtablissementGEP(LireTexteGEP(f, "ETOCOD_EP", 8));
  uint32_t classePrecedente = 0;
  const std::string divisionPrecedente = LireTexteGEP(f, "DIVCOD_AD", 30);
  if (TablesElevesGEP().Divisions.count(divisionPrecedente) && PositionnerClasseSurNom(divisionPrecedente))
    classePrecedente = TableClasse().NumeroCourant();
  eleve.ClassePrecedente = classePrecedente;
  TScolariteEleve& precedente = ScolariteEleve(eleve, 0);
  precedente.MEF = MEFGEP(LireTexteGEP(f, "MEFLCF_AD", 6), LireTexteGEP(f, "MEFLCM_AD", 6), classePrecedente);
  precedente.Etablissement = EtablissementGEP(LireTexteGEP(f, "ETOCOD_AD", 8));
  eleve.DateEntree = LireDateGEP(f, "ELEDEE");
}

// The student's kinship to each person of the family from ELELI and ELEALI (a code given gives
// the kinship of kind "PC"), and each person's link number; in the update a code of rank 1
// keeps the number the family had. The second code as read.
std::string LireLiensParenteGEP(TFichierDBase& f, TArticleEleve& eleve, TFamilleGEP& famille, bool miseAJour) {
  const std::string codes[2] = {LireTexteGEP(f, "ELELI", 2), LireTexteGEP(f, "ELEALI", 2)};
  uint32_t* liens[2] = {&eleve.LienParente1, &eleve.LienParente2};
  for (int i = 0; i < 2; ++i) {
    if (!codes[i].empty()) *liens[i] = NomenclatureGEP("PC", codes[i]);
    const uint8_t rang = DonnerRangLienGEP(codes[i]);
    if (!miseAJour || rang > 1) famille.Liens[i] = rang;
  }
  return codes[1];
}

// The family's phone lines as the student's contacts of rank 1 to 3 (an incoming student's wait
// for the correspondence window); `remplacer`: the student's own contacts go first.
void CreerTelephonesEleveGEP(const TFamilleGEP& famille, uint32_t cible, bool entrant, bool remplacer) {
  bool premier = true;
  for (uint32_t n = 1; n <= 3; ++n) {
    const TLigneTelephoneGEP& ligne = famille.Telephones[n - 1];
    if (ligne.Nom.empty() && ligne.Personnel.empty() && ligne.Travail.empty()) continue;
    const std::string identite = ligne.Nom.substr(0, 45);
    if (entrant) {
      AjouterTelephoneEleveEntrant({cible, n, identite, ligne.Personnel, ligne.Travail, ""});
      continue;
    }
    if (remplacer && premier) TableEleve().SurReference(cible, [] { return ParcourirTelephonesEleveCourant(SupprimerTelephoneCourant); });
    premier = false;
    CreerTelephone(cible, n, identite, ligne.Personnel, ligne.Travail, "");
  }
}

// The options of this year (kind 1) and of the year before (kind 0), by subject code;
// `remplacer`: the student's own options of both kinds go before the first one made.
void CreerOptionsEleveGEP(TFichierDBase& f, uint32_t cible, bool entrant, bool remplacer) {
  bool premier = true;
  for (uint8_t annee : {uint8_t{1}, uint8_t{0}})
    for (uint32_t n = 1; n <= 12; ++n) {
      std::string champ = "ELEOPT" + std::to_string(n);
      if (annee == 0) champ += n <= 9 ? "_AD" : "_A";
      const std::string code = LireTexteGEP(f, champ, 16);
      const uint32_t matiere = code.empty() ? 0 : MatiereDeCodeGEP(code);
      if (matiere == 0) continue;
      if (entrant) {
        AjouterMatiereEleveEntrant({cible, matiere, annee, n});
        continue;
      }
      if (remplacer && premier)
        for (uint8_t ancienne : {uint8_t{0}, uint8_t{1}})
          ParcourirMatieresDeEleve(cible, ancienne, SupprimerRelationMatiereEleveCourante);
      premier = false;
      CreerRelationMatiereEleve(matiere, cible, n, true, annee);
    }
}

// Whether students of classes neither in the base nor in F_DIV are imported: asked once a run.
bool ImporterClasseInconnueGEP() {
  TEtatGEP& etat = EtatGEP();
  if (!etat.QuestionClassesPosee) {
    etat.QuestionClassesPosee = true;
    const auto& question = ServicesGEP().ImporterClassesInconnues;
    etat.ReponseClassesInconnues = question && question();
  }
  return etat.ReponseClassesInconnues;
}

// The build and the new-students import: a student created, left alone when the base has it
// already, or handed over to the correspondence window when GEP's identity matches one.
bool LireElevesGEP(TFichierDBase& f) {
  TEtatGEP& etat = EtatGEP();
  TTablesGEP& tables = TablesElevesGEP();
  const std::string division = LireTexteGEP(f, "DIVCOD", 30);
  uint32_t numero = 0;
  if (division.empty() || !LireEntierGEP(LireTexteGEP(f, "ELENOET", 255), numero)) return false;
  const std::string nom = LireTexteGEP(f, "ELENOM", 25), prenom = PremierPrenomGEP(LireTexteGEP(f, "ELEPRE", 255));
  const TDateTime naissance = LireDateGEP(f, "ELEDATNAIS"), sortie = LireDateGEP(f, "ELEDSE");
  const bool nouveaux = etat.OptionsImportGEP & OGEP_NouveauxEleves;
  const bool trouve = RechercherEleveParIdentite(nom, prenom, naissance);
  const bool sansInformation = trouve && EstEleveSansInformation();
  if (trouve) std::erase(ElevesPresentsAvantImport(), TableEleve().IdentCourant());
  if (trouve && !sansInformation) {
    // A student the base has keeps its data; only its leaving date and a missing GEP identity
    // are taken.
    if (EstSortieDeLAnneeGEP(sortie)) ModifierDateSortieEleve(true, false, sortie);
    if (EleveCourant().ELENOET == 0) {
      TArticleEleve eleve = EleveCourant();
      eleve.ELENOET = numero;
      eleve.CodeRNE.Ecrire(etat.CodeEtablissementGEP);
      ModifierArticleEleve(eleve, false);
    }
    return false;
  }
  const std::string ine = LireTexteGEP(f, "ELENONAT", 13);
  const bool entrant = nouveaux && !sansInformation && RechercherEleveParIdentifiant(nom, prenom, numero, ine, naissance);

  TArticleEleve eleve;
  InitialiserArticleEleve(eleve);
  eleve.Nom.Ecrire(nom);
  eleve.Prenom.Ecrire(prenom);
  eleve.DateNaissance = naissance;
  eleve.ELENOET = numero;
  eleve.CodeRNE.Ecrire(etat.CodeEtablissementGEP);
  LireIdentiteEleveGEP(f, eleve, false);

  uint32_t classe = 0;
  if (PositionnerClasseSurNom(division)) {
    classe = TableClasse().NumeroCourant();
  } else if (nouveaux) {
    if (!ImporterClasseInconnueGEP() || !CreerClasse(division)) return false;
    classe = TableClasse().NumeroCourant();
  }
  TEleveGEP entree{nom, prenom, 0, numero, classe, naissance, entrant};
  const bool inscrit = tables.Eleves.Ajouter(entree);

  eleve.DateSortie = sortie;
  ScolariteEleve(eleve, 1).Statut = NomenclatureGEP("SE", LireTexteGEP(f, "ELESLQ", 2));
  ScolariteEleve(eleve, 1).MEF = MEFGEP(LireTexteGEP(f, "MEFLCF", 6), LireTexteGEP(f, "MEFLCM", 6), classe);
  LireScolariteEleveGEP(f, eleve, false);

  // The family's guardian record, made once for all its children.
  const auto famille = tables.Familles.find(LireTexteGEP(f, "ERENO", 5));
  if (famille != tables.Familles.end()) {
    TArticleResponsable responsable = famille->second.Responsable;
    const uint32_t familleGEP = responsable.NumeroResponsableGEP;
    if ((familleGEP != 0 && RechercherResponsableParNumeroGEP(familleGEP)) || CreerResponsable(responsable))
      eleve.Responsables = TableResponsable().NumeroCourant();
    const std::string lien2 = LireLiensParenteGEP(f, eleve, famille->second, false);
    if (lien2 != "0" && lien2 != "1" && lien2 != "2") famille->second.Options[1][0] = false;
  }

  uint32_t cible = 0;
  if (entrant) {
    cible = AjouterNouvelEleve(eleve);
    if (cible == 0) return false;
    AssocierClasseEleveEntrant(cible, classe);
  } else {
    if (!CreerEleveDepuisArticle(eleve, classe)) return false;
    cible = TableEleve().NumeroCourant();
  }
  if (inscrit) {
    tables.Eleves.Eleves.back().Eleve = cible;
  }

  if (famille != tables.Familles.end()) CreerTelephonesEleveGEP(famille->second, cible, entrant, false);
  CreerOptionsEleveGEP(f, cible, entrant, false);
  return false;
}

// The class change of a student the update met, for the class-change window: a heading row and
// a row from its class of the year to `nouvelle` (0: none), dated the latest of the year's start,
// the day after the student's last graded assignment and the new class's last assignment.
void EnregistrerChangementClasseGEP(uint32_t eleve, uint32_t ident, uint32_t courante, uint32_t nouvelle) {
  const double debut = DonnerDebutAnneeScolaireClasses();
  const double dernierEleve = DonnerDateDernierDevoirEleve(eleve, PLUS_TARD_GEP);
  double date = std::max(debut, dernierEleve > 0 ? dernierEleve + 1 : 0.0);
  if (nouvelle != 0) date = std::max(date, DonnerDateDernierDevoirDeClasse(nouvelle, PLUS_TARD_GEP));
  TChangementClasseEleve entete{}, changement{};
  entete.Eleve = changement.Eleve = ident;
  entete.Entete = 1;
  changement.EstClasse = 1;
  changement.Ancien = courante;
  changement.Nouveau = nouvelle != 0 ? nouvelle : AUCUNE_CLASSE;
  changement.DateSortie = changement.DateSortieProposee = date;
  changement.DateEntree = changement.DateEntreeProposee = date + 1;
  AjouterChangementClasse(entete);
  AjouterChangementClasse(changement);
}

// The guardians of a student the update met, from its family: the former record's contact
// numbers, e-mail, password and logins are kept when it was the same family (identifier ERENO)
// or when there was none (then a new password and ENT login are drawn).
void MettreAJourResponsablesEleveGEP(TFichierDBase& f, TFamilleGEP& famille, uint32_t ident, TArticleEleve& eleve) {
  TTablesGEP& tables = TablesElevesGEP();
  const auto ancien = tables.AnciensResponsables.find(ident);
  TArticleResponsable garde;
  if (ancien != tables.AnciensResponsables.end()) {
    garde = ancien->second;
  } else {
    InitialiserArticleResponsable(garde);
    for (TPersonneResponsable& p : garde.Personnes) {
      p.MotDePasse.Ecrire(TMotDePasse::CoderTexte(GenererMotDePasseResponsable()).substr(0, 16));
      p.IdentifiantENT.Ecrire(GenererIdentifiantENTResponsable());
    }
  }
  eleve.Responsables = eleve.LienParente1 = eleve.LienParente2 = 0;
  LireLiensParenteGEP(f, eleve, famille, true);
  TArticleResponsable responsable = famille.Responsable;
  const bool memeFamille =
      ancien == tables.AnciensResponsables.end() || garde.NumeroResponsableGEP == responsable.NumeroResponsableGEP;
  for (int i = 0; i < 2; ++i) {
    TPersonneResponsable& p = responsable.Personnes[i];
    const TPersonneResponsable& k = garde.Personnes[i];
    if ((p.Nom.EstVide() && p.Prenom.EstVide()) || !memeFamille) continue;
    if (p.TelephoneFixe.EstVide()) p.TelephoneFixe = k.TelephoneFixe;
    if (p.TelephonePortable.EstVide()) p.TelephonePortable = k.TelephonePortable;
    if (p.TelephoneBureau.EstVide()) p.TelephoneBureau = k.TelephoneBureau;
    p.EMail = k.EMail;
    p.MotDePasse = k.MotDePasse;
    p.Identifiant = k.Identifiant;
    p.IdentifiantENT = k.IdentifiantENT;
    p.MotDePassePersonnalise = k.MotDePassePersonnalise;
    p.AccepteEMailAdministration = k.AccepteEMailAdministration;
  }
  const uint32_t numero = responsable.NumeroResponsableGEP;
  if ((numero != 0 && RechercherResponsableParNumeroGEP(numero)) || CreerResponsable(responsable))
    eleve.Responsables = TableResponsable().NumeroCourant();
  tables.ResponsablesRemplaces.push_back(ident);
}

// The student update: a student of the base found by its identity (or, incoming, by its GEP or
// national number) takes its schooling ("Scolarité") and its guardians ("Responsables") from GEP;
// a class change is handed to the class-change window.
bool LireElevesMAJGEP(TFichierDBase& f) {
  TEtatGEP& etat = EtatGEP();
  TTablesGEP& tables = TablesElevesGEP();
  const double debut = DonnerDebutAnneeScolaireClasses();
  const std::string division = LireTexteGEP(f, "DIVCOD", 30);
  const TDateTime sortie = LireDateGEP(f, "ELEDSE");
  uint32_t numero = 0;
  if ((division.empty() && !(sortie > debut)) || !LireEntierGEP(LireTexteGEP(f, "ELENOET", 255), numero)) return false;
  const std::string nom = LireTexteGEP(f, "ELENOM", 25), prenom = PremierPrenomGEP(LireTexteGEP(f, "ELEPRE", 255));
  const TDateTime naissance = LireDateGEP(f, "ELEDATNAIS");
  bool entrant = false;
  if (!RechercherEleveParIdentite(nom, prenom, naissance)) {
    if (!RechercherEleveParIdentifiant(nom, prenom, numero, LireTexteGEP(f, "ELENONAT", 13), naissance)) return false;
    entrant = true;
  }
  if (EstEleveSansInformation()) return false;
  const uint32_t cible = TableEleve().NumeroCourant(), ident = TableEleve().IdentCourant();
  if (!tables.Familles.empty()) std::erase(ElevesPresentsAvantImport(), ident);
  if (EstSortieDeLAnneeGEP(sortie)) ModifierDateSortieEleve(true, false, sortie);
  TArticleEleve eleve = EleveCourant();
  const bool scolarite = EstDonneeGEPSelectionnee(3, "Scolarit\xE9"), responsables = EstDonneeGEPSelectionnee(3, "Responsables");
  if (scolarite) {
    if (eleve.ELENOET == 0) eleve.ELENOET = numero;
    eleve.CodeRNE.Ecrire(etat.CodeEtablissementGEP);
    tables.ElevesMAJ[numero] = {eleve.Nom.Lire(), eleve.Prenom.Lire(), numero, ident};
    LireIdentiteEleveGEP(f, eleve, true);
    ScolariteEleve(eleve, 1).Statut = NomenclatureGEP("SE", LireTexteGEP(f, "ELESLQ", 2));
    const uint32_t nouvelle = !division.empty() && PositionnerClasseSurNom(division) ? TableClasse().NumeroCourant() : 0;
    const uint32_t courante = DonnerDerniereClasseDeEleve(cible, debut, debut + 364);
    if (!entrant && courante != nouvelle) EnregistrerChangementClasseGEP(cible, ident, courante, nouvelle);
    if (nouvelle != 0)
      ScolariteEleve(eleve, 1).MEF = MEFGEP(LireTexteGEP(f, "MEFLCF", 6), LireTexteGEP(f, "MEFLCM", 6), nouvelle);
    LireScolariteEleveGEP(f, eleve, true);
  }
  const auto famille = responsables ? tables.Familles.find(LireTexteGEP(f, "ERENO", 5)) : tables.Familles.end();
  if (famille != tables.Familles.end()) MettreAJourResponsablesEleveGEP(f, famille->second, ident, eleve);
  if (!scolarite && famille == tables.Familles.end()) return false;
  uint32_t ecrit = cible;
  if (entrant) {
    ecrit = AjouterNouvelEleve(eleve);
    if (ecrit == 0) return false;
  } else if (!TableEleve().SurReference(cible, [&] { return ModifierArticleEleve(eleve, famille != tables.Familles.end()); })) {
    return false;
  }
  if (scolarite) CreerOptionsEleveGEP(f, ecrit, entrant, !entrant);
  if (famille != tables.Familles.end()) CreerTelephonesEleveGEP(famille->second, ecrit, entrant, !entrant);
  return false;
}

// The students' groups of the year: a base student joins the group, an incoming one keeps the
// membership for the correspondence window.
bool LireLiensGroupesElevesGEP(TFichierDBase& f) {
  if (!PositionnerGroupeSurNom(LireTexteGEP(f, "GROCOD", 16))) return false;
  const uint32_t groupe = TableGroupe().NumeroCourant();
  uint32_t numero = 0;
  if (!LireEntierGEP(LireTexteGEP(f, "ELENOET", 255), numero)) return false;
  const TEleveGEP* eleve = TablesElevesGEP().Eleves.Rechercher(numero);
  if (eleve == nullptr || eleve->Eleve == 0) return false;
  const double debut = ParametresBase().DebutAnneeScolaire, fin = debut + 364;
  if (eleve->Entrant)
    AjouterGroupeEleveEntrant({eleve->Eleve, groupe, debut, fin});
  else
    AffecterEleveAGroupe(eleve->Eleve, groupe, debut, fin);
  return false;
}

// The student update's groups: the GEP groups the base has, and each membership of a student the
// update met, for the group changes after the run.
bool LireLiensGroupesElevesMAJGEP(TFichierDBase& f) {
  const std::string code = LireTexteGEP(f, "GROCOD", 16);
  if (!PositionnerGroupeSurNom(code)) return false;
  TTablesGEP& tables = TablesElevesGEP();
  if (std::find(tables.GroupesGEP.begin(), tables.GroupesGEP.end(), code) == tables.GroupesGEP.end())
    tables.GroupesGEP.push_back(code);
  uint32_t numero = 0;
  if (!LireEntierGEP(LireTexteGEP(f, "ELENOET", 255), numero)) return false;
  const auto eleve = tables.ElevesMAJ.find(numero);
  if (eleve != tables.ElevesMAJ.end()) tables.GroupesElevesGEP.push_back({eleve->second.Eleve, code});
  return false;
}

}  // namespace

bool LireEntierGEP(const std::string& texte, uint32_t& valeur) {
  if (texte.empty() || texte.size() > 9 || texte.find_first_not_of("0123456789") != std::string::npos) return false;
  valeur = static_cast<uint32_t>(std::stoul(texte));
  return true;
}

TServicesGEP& ServicesGEP() {
  static TServicesGEP services;
  return services;
}

std::string PremierPrenomGEP(const std::string& prenoms) {
  const size_t blanc = prenoms.find(' ');
  return (blanc != std::string::npos && blanc >= 1 ? prenoms.substr(0, blanc) : prenoms).substr(0, 25);
}

void InstallerLecteursElevesGEP() {
  LecteursGEP()["LireResponsablesGEP"] = LireResponsablesGEP;
  LecteursGEP()["LireElevesAbsencesGEP"] = LireElevesAbsencesGEP;
  LecteursGEP()["LireElevesGEP"] = LireElevesGEP;
  LecteursGEP()["LireLiensGroupesElevesGEP"] = LireLiensGroupesElevesGEP;
  LecteursGEP()["LireElevesMAJGEP"] = LireElevesMAJGEP;
  LecteursGEP()["LireLiensGroupesElevesMAJGEP"] = LireLiensGroupesElevesMAJGEP;
}

KORVALE_ATTEINDRE_CROCHETS(LecteursGEPEleves_ServicesGEP, ServicesGEP())

}  // namespace korvale
