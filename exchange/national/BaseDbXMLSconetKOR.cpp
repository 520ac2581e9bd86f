#include "exchange/national/BaseDbXMLSconetKOR.h"

#include <algorithm>
#include <charconv>

#include "database/xi/Xi.h"
#include "domain/reference/KorCorrespondance.h"
#include "domain/structure/KorGroupe.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveScolarite.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "exchange/national/ArticlesSconetKOR.h"
#include "exchange/national/FicheImportSconet.h"
#include "netbase/NetXiKor.h"
#include "network/transport/HorlogeTransport.h"

namespace korvale {

const std::vector<TDescriptionTableSconetKOR>& TablesSconetKOR() {
  using A = TApresTransfertSconet;
  static const std::vector<TDescriptionTableSconetKOR> tables = {
      {"StructDivision", nullptr, nullptr, A::Divisions},
      {"StructGroupe", nullptr, nullptr, A::Groupes},
      {"EleveEleve", nullptr, nullptr, A::Eleves},
      {"EleveStructures", "IndexParDivision", "TypeStructure", A::StructuresEleves},
      {"RespResponsableEleve", "IndexParRespLegal", "RespLegal", A::ResponsablesEleves},
  };
  return tables;
}

namespace {

uint32_t NombreArticles(PXi table) { return table ? DonnerNombreArticlesXi(table) : 0; }

// The correspondence window of unknown divisions or groups; "cancel" stops the transfer.
TErreurStatut* RapprocherEntites(int32_t tableTravail, uint8_t genre) {
  return RapprocherEntitesImport(tableTravail, genre, SC_Sconet, OIL_MajEleves);
}

}  // namespace

TErreurStatut* RapprocherEntitesImport(int32_t tableTravail, uint8_t genre, uint8_t source, uint8_t options) {
  if (NombreArticles(TableImportation(tableTravail)) == 0) return nullptr;
  EtatImportEntites().OptionsImportLum = options;
  if (AfficherCorrespondances(genre, source) == RESULTAT_ANNULE) return CreerStatut("Import annul\xE9", kStatutAnnule);
  return nullptr;
}

TTablesTravailImport::TTablesTravailImport(bool eleves) : eleves_(eleves) {
  CreerTablesImportation();
  if (eleves_) CreerTableElevesARapprocher();
  CreerTablesChangementsClasse();
}

TTablesTravailImport::~TTablesTravailImport() {
  DetruireTablesImportation();
  if (eleves_) DetruireTableElevesARapprocher();
  DetruireTablesChangementsClasse();
}

void EffacerSecondsResponsablesRetires() {
  // The import marks a record whose legal guardian 1 it wrote; legal guardian 2 clears the mark.
  // A record still marked lost its second guardian in the file.
  ParcourirResponsables([] {
    TArticleResponsable a = ResponsableCourant();
    if (a.Personnes[0].Nom.Lire().empty() || a.Personnes[0].SansSecondResponsable != 1 ||
        a.Personnes[1].Nom.Lire().empty())
      return false;
    InitialiserPersonneResponsable(a.Personnes[1]);
    ModifierArticleResponsable(a);
    return false;
  });
  CorrigerSansSecondResponsable();
}

void RapprocherGroupesEleves(const TBaseDbXMLSconetKOR& base) {
  // The pairs come in file order: each student's together, as the walk wants them.
  std::vector<std::pair<uint32_t, uint32_t>> liens;
  for (const auto& [groupe, eleve] : GroupesElevesImportes()) liens.emplace_back(eleve, groupe);
  std::stable_sort(liens.begin(), liens.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const TClasseArticleSconet& classeGroupes = ClasseArticleSconet("StructGroupe");
  const TTableDbXML* groupesFichier = base.DonnerTable(&classeGroupes);
  const bool avecCorrespondances = TableCorrespondance().Xi() != nullptr;
  // A group the file knows: under the name it was matched with, else under its own code.
  const auto connu = [&](uint32_t) {
    std::string code = avecCorrespondances ? DonnerNomSourceCorrespondance(GC_Groupe, TableGroupe().IdentCourant()) : "";
    if (code.empty()) code = GroupeCourant().Nom.Lire();
    return groupesFichier && !groupesFichier->Chercher(classeGroupes.IndexCle(), code).empty();
  };
  // A student the import created as a leaver joins nothing, unless it leaves groups.
  const auto ignorer = [&](uint32_t eleve, const std::vector<uint32_t>& aQuitter) {
    return aQuitter.empty() && base.ElevesSortis().count(eleve) != 0;
  };
  ReleverChangementsGroupes(liens, connu, ignorer);
}

TTableDbXMLSconetKOR::TTableDbXMLSconetKOR(const TClasseArticleSconet& classe, TBaseDbXMLSconetKOR& base,
                                           const TDescriptionTableSconetKOR& description)
    : TTableDbXML(classe, base), Description(description) {
  // The order index is declared with the table: the records come after.
  if (description.NomIndex)
    indexTransfert_ = DefinirIndex(description.NomIndex, classe.NumeroChamp(description.ProprieteIndex));
}

TErreurStatut* TTableDbXMLSconetKOR::AvantTransfert() {
  Sequence = 0;
  return nullptr;
}

TErreurStatut* TTableDbXMLSconetKOR::ApresTransfert() {
  switch (Description.Apres) {
    case TApresTransfertSconet::Divisions:
      return RapprocherEntites(TABLE_DIVISIONS_A_RAPPROCHER, GFC_Classes);
    case TApresTransfertSconet::Groupes:
      return RapprocherEntites(TABLE_GROUPES_A_RAPPROCHER, GFC_Groupes);
    case TApresTransfertSconet::Eleves:
      if (DonnerNombreElevesARapprocher() > 0) AfficherCorrespondanceEleves(true, false);
      return nullptr;
    case TApresTransfertSconet::StructuresEleves:
      if (NombreArticles(TableChangementsClasseEleves()) == 0 && GroupesElevesImportes().empty()) return nullptr;
      if (!GroupesElevesImportes().empty()) RapprocherGroupesEleves(static_cast<TBaseDbXMLSconetKOR&>(Base));
      AfficherChangementsClasse(false, 0, false);
      return nullptr;
    case TApresTransfertSconet::ResponsablesEleves:
      EffacerSecondsResponsablesRetires();
      return nullptr;
  }
  return nullptr;
}

TBaseDbXMLSconetKOR::TBaseDbXMLSconetKOR(std::string dossierDonnees) : dossierDonnees_(std::move(dossierDonnees)) {
  ImporterNouveauxEleves = MettreAJourEleves = false;
}

bool TBaseDbXMLSconetKOR::ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>& fichiers,
                                          const std::string& dossier) {
  bool traces = AvecTraces;
  const bool choisi = AfficherFicheImportSconet(*this, fichiers, dossier, dossierDonnees_, traces);
  AvecTraces = false;
  return choisi;
}

TTableDbXML* TBaseDbXMLSconetKOR::AdapterDefinitionTable(const TClasseArticleSconet& classe_) {
  // The family's classes give way to the product's, whose records write the school base.
  const TClasseArticleSconet& classe = &classe_ == &ClasseArticleSconet(classe_.Description.Nom)
                                           ? ClasseArticleSconetKOR(classe_.Description.Nom)
                                           : classe_;
  for (const TDescriptionTableSconetKOR& d : TablesSconetKOR())
    if (classe.Description.Nom == std::string(d.Classe)) return new TTableDbXMLSconetKOR(classe, *this, d);
  return TBaseDbXMLSconet::AdapterDefinitionTable(classe);
}

void TBaseDbXMLSconetKOR::Importer(bool& annule) {
  // One bracket over the whole import: the clients are told of the changes once, at its end.
  TModificationBase modification;
  TTablesTravailImport tables(true);
  TBaseDbXMLSconet::Importer(annule);
}

bool EstNombreSconet(const std::string& texte) {
  // Blanks and line breaks around it (a pretty-printed file); digits only, so no sign: these
  // numbers are stored unsigned, and "-7" would become 4294967289.
  constexpr const char* kBlancs = " \t\r\n";
  const size_t debut = texte.find_first_not_of(kBlancs);
  if (debut == std::string::npos || texte[debut] < '0' || texte[debut] > '9') return false;
  const size_t fin = texte.find_last_not_of(kBlancs) + 1;
  int32_t valeur = 0;
  const auto [p, erreur] = std::from_chars(texte.data() + debut, texte.data() + fin, valeur);
  return erreur == std::errc() && p == texte.data() + fin;
}

TErreurStatut* TBaseDbXMLSconetKOR::VerifierAvantTransfert() {
  if (TErreurStatut* statut = TBaseDbXMLSconet::VerifierAvantTransfert()) return statut;
  // The students' ELENOET and the options' numbers are numbers the conversion relies on: a file
  // that holds another text is refused here, before anything is written.
  const auto verifier = [this](const char* classe, const char* propriete,
                               const std::function<std::string(const TArticleDbSconet&)>& nommer) -> TErreurStatut* {
    const TTableDbXML* table = DonnerTable(&ClasseArticleSconet(classe));
    for (int32_t i = 0; table && i < table->Nombre(); ++i) {
      const auto& article = static_cast<const TArticleDbSconet&>(*table->Article(i));
      const std::string& valeur = article.Valeur(propriete).Texte;
      if (!EstNombreSconet(valeur)) return CreerStatut(nommer(article) + " : \"" + valeur + "\"", kStatutErreur);
    }
    return nullptr;
  };
  const auto eleve = [](const TArticleDbSconet& e) {
    return e.Valeur("Nom").Texte + " " + e.Valeur("Prenom").Texte + " (ELEVE_ID " + e.Valeur("EleveId").Texte + ")";
  };
  if (TErreurStatut* statut = verifier("EleveEleve", "Elenoet", [&](const TArticleDbSconet& e) {
        return "Le num\xE9ro ELENOET de l'\xE9l\xE8ve " + eleve(e) + " n'est pas un nombre";
      }))
    return statut;
  return verifier("EleveOptionEleve", "NumOption", [&](const TArticleDbSconet& o) {
    const auto* e = static_cast<const TArticleDbSconet*>(o.Valeur("Eleve").Lien);
    return "Le num\xE9ro d'option de l'\xE9l\xE8ve " + (e ? eleve(*e) : std::string("?")) + " n'est pas un nombre";
  });
}

TErreurStatut* TBaseDbXMLSconetKOR::TransfererVersBase() {
  IPatienceImport& patience = DonnerFichePatience();
  patience.Afficher(true);
  patience.DefinirPosition(0);
  patience.DefinirMessage("Import dans KorVale ...");
  // The gauge's scale: the records of the tables whose records move it.
  int32_t maximum = 0;
  for (const char* classe : {"NomencMatiere", "NomencProfession", "StructDivision", "StructGroupe", "EleveEleve",
                             "EleveScolariteAnDernier", "EleveOptionEleve", "EleveStructures", "RespResponsableEleve"})
    if (const TTableDbXML* table = DonnerTable(&ClasseArticleSconet(classe))) maximum += table->Nombre();
  patience.DefinirMaximum(maximum);
  struct TMasquer {
    IPatienceImport& Patience;
    ~TMasquer() { Patience.Afficher(false); }
  } masquer{patience};
  return TBaseDbXMLSconet::TransfererVersBase();
}

TErreurStatut* TBaseDbXMLSconetKOR::TerminerTransfert() {
  // The students created with a leaving date and put in no class leave their memberships then.
  const auto& cloturer = ServicesEleve().CloturerAppartenancesEleve;
  for (const uint32_t eleve : elevesSortis_) {
    const double sortie = DonnerDateSortieEleveDeReference(eleve);
    if (sortie > 0 && cloturer) cloturer(eleve, sortie);
  }
  SupprimerResponsablesSansEleve();
  CorrigerSansSecondResponsable();
  FusionnerResponsablesIdentiques();
  return nullptr;
}

bool ExecuterImportSconet(const std::string& dossierDonnees, const std::function<bool()>& enregistrer) {
  TBaseDbXMLSconetKOR base(dossierDonnees);
  bool annule = false;
  base.Importer(annule);
  if (annule) return false;
  if (enregistrer) enregistrer();
  AjouterInformationBase(GIB_Sconet, base.Echec ? "-1:0" : "0", HorlogeMuraleSysteme().Maintenant());
  return true;
}

}  // namespace korvale
