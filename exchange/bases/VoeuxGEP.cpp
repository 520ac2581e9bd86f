/*
 * Turns orientation wishes read from dBase files into base records. Two record readers, one for
 * GEP wish files and one for the reference file, cut each record into a TVoeuGEP and store it in
 * the run's Voeux table, writing nothing to the base. AppliquerVoeuxGEP then walks that table in
 * key order and finds or creates the level, school, orientation, languages, speciality and option
 * of each wish, with the relations between them. The reference file goes through both steps in
 * ChargerOrientationsReference, which InstallerVoeuxGEP hooks to the opening of a base.
 */
#include "exchange/bases/VoeuxGEP.h"

#include <cmath>
#include <filesystem>
#include <functional>

#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/structure/KorNiveau.h"
#include "exchange/bases/LecteursGEP.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/ModulesRessources.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {

namespace {

TTablesGEP& TablesVoeuxGEP() {
  if (!TablesGEP()) CreerTablesGEP();
  return *TablesGEP();
}

// Characters `debut` (from 1) to `debut + longueur - 1` of a fixed-column text, right-trimmed.
std::string ColonneGEP(const std::string& texte, size_t debut, size_t longueur) {
  std::string colonne = debut - 1 < texte.size() ? texte.substr(debut - 1, longueur) : std::string();
  // On a column of blanks the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  colonne.erase(colonne.find_last_not_of(' ') + 1);
  return colonne;
}

std::string LireBrutGEP(TFichierDBase& f, const std::string& champ) {
  std::string texte;
  if (ExisteChampDBase(f, champ)) LireChampDBaseEnChaine(f, champ, texte, true);
  return texte;
}

void AjouterVoeu(TVoeuGEP&& voeu) {
  // make_pair copies the level and the school code into the key before the entry is moved into the
  // map, so the key never sees emptied strings.
  TablesVoeuxGEP().Voeux.emplace(std::make_pair(voeu.Niveau, voeu.Etablissement), std::move(voeu));
}

// The record of `table` that `egal` recognises as current, else the one `creer` makes; 0 when
// neither.
uint32_t TrouverOuCreer(TTableDomaine& table, const std::function<bool()>& egal, const std::function<bool()>& creer) {
  if (table.Xi() == nullptr) return 0;
  uint32_t trouve = 0;
  // The callback's True stops the walk, so the first match wins when several records would fit.
  table.Parcourir([&] {
    if (egal()) trouve = table.NumeroCourant();
    return trouve != 0;
  });
  if (trouve != 0) return trouve;
  // `creer` must leave the record it makes current, since its number is read from the table's
  // current position.
  return creer() ? table.NumeroCourant() : 0;
}

bool MemeTexte(const std::string& a, const std::string& b) { return ComparerTextesSansCasse(a, b) == 0; }

// The level of a wish ("3" stands for "3EME", "1" for "1ERE"), created when the base lacks it.
uint32_t DonnerNiveauVoeu(std::string niveau) {
  if (niveau == "3") niveau = "3EME";
  if (niveau == "1") niveau = "1ERE";
  // The cut comes before both the search and the creation, so a longer name is found again under
  // the form it was created with.
  niveau = niveau.substr(0, 10);
  if (PositionnerNiveauSurNom(niveau) || CreerNiveau(niveau, 0)) return TableNiveau().NumeroCourant();
  return 0;
}

// `specialite`: the speciality current after the entry before, which an entry without one keeps.
void AppliquerVoeu(const TVoeuGEP& v, uint32_t niveau, uint32_t& specialite) {
  uint32_t etablissement = 0;
  // Entries of the reference file carry no school name: `etablissement` stays 0 for them and every
  // school relation below is skipped.
  if (!v.NomEtablissement.empty())
    etablissement = TrouverOuCreer(
        TableEtablissementDAccueil(),
        [&] { return !v.Etablissement.empty() && EtablissementDAccueilCourant().Code.Lire() == v.Etablissement; },
        [&] { return CreerEtablissementDAccueil(v.Etablissement, v.NomEtablissement, v.Departement, v.Ville); });
  uint32_t orientation = 0;
  if (!v.Orientation.empty()) {
    // The type is part of the match: the same label with another Genre gives a separate
    // orientation.
    orientation = TrouverOuCreer(
        TableOrientation(),
        [&] { return MemeTexte(OrientationCourante().Libelle.Lire(), v.Orientation) && OrientationCourante().Type == v.Genre; },
        [&] { return CreerOrientation(v.Orientation, v.Genre); });
    const uint32_t nature = TrouverOuCreer(
        TableNature(), [&] { return MemeTexte(NatureCourante().Libelle.Lire(), v.Nature); },
        [&] { return CreerNature(v.Nature); });
    // The nature is written only with a new relation; an orientation already tied to this level
    // keeps the nature it has.
    if (orientation != 0 && niveau != 0 && !RechercherRelationOrientationNiveau(orientation, niveau))
      CreerRelationOrientationNiveau(orientation, niveau, nature);
    if (orientation != 0 && etablissement != 0) CreerRelationOrientationEtablissementAccueil(orientation, etablissement);
  }
  for (const std::string& langue : v.Langues) {
    if (langue.empty()) continue;
    const uint32_t lv1 = TrouverOuCreer(
        TableLV1(), [&] { return MemeTexte(LV1Courante().Libelle.Lire(), langue); }, [&] { return CreerLV1(langue); });
    if (lv1 != 0 && etablissement != 0) CreerRelationEtablissementAccueilLV1(etablissement, lv1);
  }
  // A speciality belongs to one orientation, so without an orientation it is neither searched nor
  // created, and `specialite` keeps the value of an earlier wish.
  if (!v.Specialite.empty() && orientation != 0) {
    bool creee = false;
    specialite = TrouverOuCreer(
        TableSpecialite(),
        [&] {
          return SpecialiteCourante().Orientation == orientation && MemeTexte(SpecialiteCourante().Libelle.Lire(), v.Specialite);
        },
        [&] { return creee = CreerSpecialite(v.Specialite, orientation); });
    // Only a speciality just made takes its code, from the fourth option column; one that was
    // found keeps its own. The creation leaves it current, which the copy and the change both rely
    // on.
    if (creee && specialite != 0) {
      TArticleSpecialite article = SpecialiteCourante();
      article.Code.Ecrire(v.Options[3].substr(0, 5));
      ModifierSpecialiteCourante(article);
    }
    if (specialite != 0 && etablissement != 0) CreerRelationSpecialiteEtablissementAccueil(specialite, etablissement);
  }
  if (!v.Options[0].empty()) {
    // The first three option codes identify an option together, compared exactly: the same first
    // code with another second one is another option.
    const uint32_t option = TrouverOuCreer(
        TableOptionOrientation(),
        [&] {
          const TArticleOptionOrientation& o = OptionOrientationCourante();
          return o.Option1.Lire() == v.Options[0] && o.Option2.Lire() == v.Options[1] && o.Option3.Lire() == v.Options[2];
        },
        [&] { return CreerOptionOrientation(v.Options[0], v.Options[1], v.Options[2]); });
    if (option == 0 || specialite == 0) return;
    // The school is tied to the pair (option, speciality) and not to the option alone, so that
    // pair's record must exist first.
    const uint32_t relation = TrouverOuCreer(
        TableRelationSpecialiteOption(),
        [&] { return RelationSpecialiteOptionCourante().Option == option && RelationSpecialiteOptionCourante().Specialite == specialite; },
        [&] { return CreerRelationSpecialiteOption(option, specialite); });
    if (relation != 0 && etablissement != 0) CreerRelationOptionEtablissementAccueil(relation, etablissement);
  }
}

}  // namespace

// The answer is False whether the wish was stored or left out, so it does not tell a caller which
// happened. A record lacking the school code, the orientation or the school name is left out.
bool LireVoeuxGEP(TFichierDBase& f) {
  const std::string libelle = LireBrutGEP(f, "LIBVOEU");
  TVoeuGEP v;
  v.Etablissement = ColonneGEP(libelle, 1, 9).substr(0, 8);
  v.Orientation = ColonneGEP(libelle, 9, 6);
  v.NomEtablissement = ColonneGEP(libelle, 55, 20);
  if (v.Etablissement.empty() || v.Orientation.empty() || v.NomEtablissement.empty()) return false;
  // The second and third characters of the code: "0123456A" gives "12". The test above ensures at
  // least one character, without which substr(1, 2) would throw.
  v.Departement = v.Etablissement.substr(1, 2);
  // The four codes start at columns 15, 20, 25 and 30 and end at 34, just before the town at 35.
  for (size_t i = 0; i < 4; ++i) v.Options[i] = ColonneGEP(libelle, 15 + 5 * i, 5);
  v.Ville = ColonneGEP(libelle, 35, 20);
  v.Specialite = ColonneGEP(libelle, 75, 40);
  // Upper case lets the two known file names match however the file system spells them.
  const std::string fichier = TMethodesChaine::EnMajuscules(std::filesystem::path(f.NomFichier).filename().string());
  v.Niveau = fichier == "F_3NVOEU.DBF" ? "3EME" : fichier == "F_PNVOEU.DBF" ? "4EME" : f.NomFichier.substr(0, 12);
  v.Nature = v.Orientation == "3G" || v.Orientation == "3TEC" ? "Redoublement" : "Passage";
  v.Genre = DonnerTypeOrientationParDefaut(v.Orientation);
  const std::string langues = LireBrutGEP(f, "LV1VOEU");
  // A text of 12 characters gives three codes, at columns 1, 6 and 11, the last one cut short; the
  // remaining languages stay empty and are skipped when applied.
  for (size_t i = 0; i < 5 && i * 5 < langues.size(); ++i) v.Langues[i] = ColonneGEP(langues, 1 + 5 * i, 5);
  AjouterVoeu(std::move(v));
  return false;
}

// Stores each record without a school, so its key is (level, empty code). Options 3 and 4 are not
// read: a speciality created from here gets an empty code.
bool LireOrientationsReference(TFichierDBase& f) {
  TVoeuGEP v;
  v.Niveau = LireTexteGEP(f, "NIV", 12);
  v.Orientation = LireTexteGEP(f, "ORT", 6);
  v.Options[0] = LireTexteGEP(f, "OP1", 5);
  v.Options[1] = LireTexteGEP(f, "OP2", 5);
  v.Specialite = LireTexteGEP(f, "SPE", 40);
  const std::string cycle = LireTexteGEP(f, "CYC", 3);
  // Digits alone reach stoi, which throws when it finds no number; an empty cycle or a mixed one
  // such as "2A" gives 0.
  v.Genre = !cycle.empty() && cycle.find_first_not_of("0123456789") == std::string::npos
                ? static_cast<uint8_t>(std::stoi(cycle))
                : 0;
  v.Nature = LireTexteGEP(f, "NAT", 20);
  AjouterVoeu(std::move(v));
  return false;
}

void AppliquerVoeuxGEP() {
  if (!TablesGEP()) return;
  bool premier = true;
  std::string niveauPrecedent;
  uint32_t niveau = 0, specialite = 0;
  for (const auto& [cle, voeu] : TablesGEP()->Voeux) {
    // The map is sorted by level first, so wishes of one level follow each other and the level is
    // looked up once for the group. `premier` forces the first lookup even when the first level is
    // empty, like the initial niveauPrecedent.
    if (premier || voeu.Niveau != niveauPrecedent) niveau = DonnerNiveauVoeu(voeu.Niveau);
    premier = false;
    niveauPrecedent = voeu.Niveau;
    AppliquerVoeu(voeu, niveau, specialite);
  }
}

void ChargerOrientationsReference() {
  const std::string chemin = DonnerRepertoireProgramme() + "Orientations.dbf";
  std::error_code erreur;
  // The error_code form answers False instead of throwing when the path cannot be examined, so an
  // absent or unreachable file just ends the load.
  if (!std::filesystem::is_regular_file(chemin, erreur)) return;
  // Tables that already exist belong to a run under way: they are kept at the end, and only their
  // wishes are emptied.
  const bool tables = TablesGEP().has_value();
  if (!tables) CreerTablesGEP();
  TablesGEP()->Voeux.clear();
  {
    TModificationBase modification;
    LireFichierDBase(chemin, LireOrientationsReference);
    AppliquerVoeuxGEP();
  }
  // Without this, reference entries would stay in a surviving table and be applied again with the
  // run's next wishes.
  TablesGEP()->Voeux.clear();
  if (!tables) DetruireTablesGEP();
}

// Makes the wish reader available under its name in LecteursGEP and registers the reference load;
// the load ignores the number the hook passes.
void InstallerVoeuxGEP() {
  LecteursGEP()["LireVoeuxGEP"] = LireVoeuxGEP;
  DonnerServicesDomaineBase().ApresOuverture.Enregistrer("VoeuxGEP", [](int32_t) { ChargerOrientationsReference(); });
}

}  // namespace korvale
