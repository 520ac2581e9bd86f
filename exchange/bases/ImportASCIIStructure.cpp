// The text importers of subjects, classes and groups: each is its table of fields and its
// line operation. A line finds its record by its key, creates it when missing, then writes the
// optional attributes the line gives; nothing is written while previewed.
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/bases/ImportationASCII.h"

namespace korvale {

namespace {

using G = TGenreChampASCII;

// --- Subjects ---

const TDescriptionChampASCII CHAMPS_MATIERE[] = {
    {"CODE", G::Chaine, true, 16, "KorImportExportCodeMatiere"},
    {"LIBELLE", G::Chaine, true, 30, "KorImportExportLibelleMatiere", "KorImportExportLibelleStd"},
    {"LIBELLELONG", G::Chaine, false, 65, "KorImportExportLibelleLongMatiere", "KorImportExportLibelleLongMatiereStd"},
    {"EQUIVALENCE", G::Chaine, false, 30, "KorImportExportEquivalenceMatiere", "KorImportExportEquivalenceMatiereStd"},
};

class TImportASCIIMatiere : public TImportationASCII {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_MATIERE);
    LibelleDonnees = TexteCleImport("KorImportASCIIMatiere");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportMatiere"); }

  void ImporterLigne(int32_t, TCorrespondanceImport&) override {
    if (EnSimulation) return;
    const std::string code = ValeurChaine("CODE"), libelle = ValeurChaine("LIBELLE");
    const bool avecEquivalence = EstRenseigne("EQUIVALENCE");
    uint32_t famille = 0;
    if (avecEquivalence) {
      const std::string equivalence = ValeurChaine("EQUIVALENCE");
      famille = TrouverOuCreer(rEquivalenceMatiere, {{equivalence, equivalence}}, 0);
    }
    if (RechercherMatiereParLibelleEtCode(libelle, code)) {
      if (avecEquivalence && MatiereCourante().MetaMatiere != famille && ModifierMetaMatiereDeMatiere(famille))
        CompterModification(LibelleDonnees, 1);
      return;
    }
    if (CreerMatiere(libelle, code, famille, false, 0xFFFF)) CompterCreation(LibelleDonnees, 1);
  }
};

// --- Classes ---

const TDescriptionChampASCII CHAMPS_CLASSE[] = {
    {"NOM", G::Chaine, true, 30, "KorImportExportNomClasse"},
    {"NIVEAU", G::Chaine, false, 10, "KorImportExportNiveauClasse"},
    {"NOTATION", G::TypeDecoupage, false, -1, "KorImportExportNotationClasse"},
    {"PROFPRINC1", G::Chaine, false, 68, "KorImportExportPP1Classe"},
    {"PROFPRINC2", G::Chaine, false, 68, "KorImportExportPP2Classe"},
    {"BULLETIN", G::Chaine, false, 20, "KorImportExportBulletinClasse"},
    {"RELEVE", G::Chaine, false, 16, "KorImportExportReleveClasse"},
    {"CONSEIL", G::Date, false, -1, "KorImportExportConseilClasse"},
};

class TImportASCIIClasse : public TImportationASCII {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_CLASSE);
    LibelleDonnees = TexteCleImport("KorImportASCIIClasse");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportClasse"); }

  void ImporterLigne(int32_t, TCorrespondanceImport& correspondance) override {
    if (EnSimulation) return;
    bool cree = false;
    if (!PositionnerClasseSurNom(ValeurChaine("NOM"))) {
      if (!CreerClasse(ValeurChaine("NOM"))) return;
      cree = true;
      CompterCreation(LibelleDonnees, 1);
    }
    const uint32_t classe = TableClasse().NumeroCourant();
    // Each resolver may move its own table only; the class is made current again before a change.
    const auto surClasse = [&](const std::function<bool()>& changement) {
      TableClasse().SurReference(classe, changement);
    };
    if (EstRenseigne("NIVEAU")) {
      const uint32_t niveau = TrouverOuCreer(rNiveau, {{ValeurChaine("NIVEAU")}}, ClasseDe(classe).Niveau);
      surClasse([&] { return ModifierNiveauClasse(niveau); });
    }
    if (EstChampSpecifie("NOTATION", &correspondance)) {
      const uint8_t notation = DonnerTypeDecoupage("NOTATION");
      surClasse([&] { return ModifierNotationClasse(notation); });
    }
    if (EstRenseigne("CONSEIL")) {
      const double date = ValeurDate("CONSEIL");
      surClasse([&] { return ModifierDateConseilClasse(1, false, date); });
    }
    if (EstRenseigne("PROFPRINC1")) {
      const uint32_t professeur = TrouverOuCreer(rProfesseur, {{ValeurChaine("PROFPRINC1")}}, ClasseDe(classe).Professeur1);
      surClasse([&] { return ModifierPremierProfesseurPrincipalClasse(professeur); });
    }
    if (EstRenseigne("PROFPRINC2")) {
      const uint32_t professeur = TrouverOuCreer(rProfesseur, {{ValeurChaine("PROFPRINC2")}}, ClasseDe(classe).Professeur2);
      surClasse([&] { return ModifierSecondProfesseurPrincipalClasse(professeur); });
    }
    if (!cree && UnChampFacultatifRenseigne()) CompterModification(LibelleDonnees, 1);
  }

 private:
  static TArticleClasse ClasseDe(uint32_t numero) {
    TArticleClasse article{};
    TableClasse().SurReference(numero, [&] { return article = ClasseCourante(), true; });
    return article;
  }
};

// --- Groups ---

const TDescriptionChampASCII CHAMPS_GROUPE[] = {
    {"NOM", G::Chaine, true, 16, "KorImportExportNomGroupe"},
    {"CLASSE", G::Liste, false, 30, "KorImportExportClasse"},
    {"NOTATION", G::TypeDecoupage, false, -1, "KorImportExportNotationGroupe"},
};

class TImportASCIIGroupe : public TImportationASCII {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_GROUPE);
    LibelleDonnees = TexteCleImport("KorImportASCIIGroupe");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportGroupeClasse"); }
  void AvantImport() override {
    TImportationASCII::AvantImport();
    static_cast<TChampStringListe*>(TrouverChamp("CLASSE"))->Separateur = '/';
  }

  void ImporterLigne(int32_t, TCorrespondanceImport& correspondance) override {
    if (EnSimulation) return;
    bool cree = false;
    if (!PositionnerGroupeSurNom(ValeurChaine("NOM"))) {
      if (!CreerGroupe(ValeurChaine("NOM"))) return;
      cree = true;
      CompterCreation(LibelleDonnees, 1);
    }
    const uint32_t groupe = TableGroupe().NumeroCourant();
    if (EstChampSpecifie("NOTATION", &correspondance)) {
      const uint8_t notation = DonnerTypeDecoupage("NOTATION");
      TableGroupe().SurReference(groupe, [&] { return ModifierNotationGroupe(notation); });
    }
    const auto* classes = static_cast<const TChampStringListe*>(TrouverChamp("CLASSE"));
    for (const std::string& nom : classes->Elements) {
      const uint32_t classe = TrouverOuCreer(rClasse, {{nom}}, 0);
      if (classe != 0) {
        TEntreesResolveur lien;
        lien.Nombres[0] = classe;
        lien.Nombres[1] = groupe;
        TrouverOuCreer(rRelationGroupeClasse, lien, 0);
      }
    }
    if (!cree && UnChampFacultatifRenseigne()) CompterModification(LibelleDonnees, 1);
  }
};

}  // namespace

std::unique_ptr<TImportationASCII> CreerImportASCIIMatiere() { return TImport::Creer<TImportASCIIMatiere>(); }
std::unique_ptr<TImportationASCII> CreerImportASCIIClasse() { return TImport::Creer<TImportASCIIClasse>(); }
std::unique_ptr<TImportationASCII> CreerImportASCIIGroupe() { return TImport::Creer<TImportASCIIGroupe>(); }

}  // namespace korvale
