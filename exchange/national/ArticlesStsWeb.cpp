/*
 * Describes, as data, how STS-Web XML elements map onto record classes: for each class its
 * element, nested elements, indexes and typed fields. CreerDescriptionsStsWeb builds the table
 * through small makers for fields, nomenclatures and child records, and the descriptions refer to
 * one another by class name strings. DescriptionsArticlesStsWeb keeps the finished table for the
 * life of the program. FamilleArticlesStsWeb keeps the family object, which holds the address of
 * that function, while each description points back to the family. ClasseArticleStsWeb looks a
 * class up by name through the family. No XML is read here.
 */
#include "exchange/national/ArticlesStsWeb.h"

namespace korvale {

namespace {

using TT = TTypeChampSconet;
using L = TLiaisonSconet;
using namespace champs_xml;

// The XML element name comes first and the record's property second; both are plain strings, so
// swapping them still compiles.
TChampSconet EntStsWeb(const char* xml, const char* propriete) { return {xml, propriete, TT::Entier}; }
TChampSconet NbrStsWeb(const char* xml, const char* propriete) { return {xml, propriete, TT::Cardinal}; }
TChampSconet BooStsWeb(const char* xml, const char* propriete) { return {xml, propriete, TT::Booleen}; }

// Code must stay first, since NomenclatureStsWeb passes 1 beside the index name. Tables with an
// extra field, such as STSEDTMefStat4, write out the same three fields in this order and add
// theirs at the end.
std::vector<TChampSconet> CodeLibellesStsWeb() {
  return {Txt("CODE", "Code"), Txt("LIBELLE_COURT", "LibelleCourt"), Txt("LIBELLE_LONG", "LibelleLong")};
}

// A nomenclature: its table element holds records written as table-and-record elements, keyed
// on their code.
TDescriptionArticleSconet NomenclatureStsWeb(const char* nom, const char* table, const char* article, const char* index,
                                       std::vector<TChampSconet> champs) {
  // The nested entry names the class being described, so the table element and its record elements
  // share one description. For STSEDTCivilite, CIVILITES is the table and each CIVILITE in it is a
  // STSEDTCivilite record.
  return {nom, table, {{article, gnTableArticle, nom}}, index, 1, nullptr, 0, std::move(champs)};
}

// A record of the enclosing record: `propriete` := that record.
TDescriptionArticleSconet EnfantStsWeb(const char* nom, const char* article, std::vector<TImbriqueSconet> imbriques,
                                 const char* index, int32_t champ, std::vector<TChampSconet> champs,
                                 TLiaisonSconet liaison, const char* propriete = nullptr) {
  // The values are matched by position. A child leaves the first index pair empty (null, 0) and
  // fills the second, the reverse of NomenclatureStsWeb; both pairs have the same shape, so
  // exchanging them would compile unnoticed.
  TDescriptionArticleSconet d{nom, article, std::move(imbriques), nullptr, 0, index, champ, std::move(champs), liaison};
  // Set apart from the positional list. It stays null for children linked by L::Structure or
  // L::Groupe, which pass no property; those linked by L::Parent name theirs, for instance
  // "Individu".
  d.ProprieteParent = propriete;
  return d;
}

std::vector<TDescriptionArticleSconet> CreerDescriptionsStsWeb() {
  // Shared by the division and group descriptions, so that both accept the same MEF memberships
  // and services; a change here affects the two.
  const TImbriqueSconet mefsAppartenance{"MEFS_APPARTENANCE", gnTable, "STSEDTMefAppartenance"};
  const TImbriqueSconet services{"SERVICES", gnTable, "STSEDTService"};
  std::vector<TDescriptionArticleSconet> d;
  // Two record classes sit side by side under this one: UAJ gives the school itself and ACADEMIE a
  // separate STSEDTUajAcademie record.
  d.push_back({"STSEDTUaj", nullptr,
               {{"UAJ", gnTableArticle, "STSEDTUaj"}, {"ACADEMIE", gnTableArticle, "STSEDTUajAcademie"}},
               nullptr, 0, nullptr, 0,
               {Txt("CODE", "Code"), Txt("SIGLE", "Sigle"), Txt("DENOM_PRINC", "DenomPrinc"),
                Txt("DENOM_COMPL", "DenomCompl"), Txt("CODE_NATURE", "CodeNature"),
                Txt("CODE_CATEGORIE", "CodeCategorie"), Txt("MENTION_DISTRIBUTION", "MentionDistribution"),
                Txt("ADRESSE", "Adresse"), Txt("COMMUNE", "Commune"), Txt("CODE_POSTAL", "CodePostal"),
                Txt("BOITE_POSTALE", "BoitePostale"), Txt("CEDEX", "Cedex"), Txt("TELEPHONE", "Telephone"),
                Txt("STATUT", "Statut"), BooStsWeb("ETABLISSEMENT_SENSIBLE", "EtablissementSensible")}});
  // NumeroEtablissement is declared with Prog, which takes no XML element name: the property
  // exists on the record but is not tied to an element of the file.
  d.push_back({"STSEDTUajAcademie", nullptr, {}, nullptr, 0, nullptr, 0,
               {Txt("CODE", "Code"), Txt("LIBELLE", "Libelle"), Prog("NumeroEtablissement", TT::Cardinal)}});
  d.push_back({"STSEDTAnneeScolaire", nullptr, {}, nullptr, 0, nullptr, 0,
               {NbrStsWeb("ANNEE", "Annee"), Dat("DATE_DEBUT", "DateDebut"), Dat("DATE_FIN", "DateFin")}});
  d.push_back(NomenclatureStsWeb("STSEDTTypeAHE", "TYPES_AHE", "TYPE_AHE", "TypeAHEParCode", CodeLibellesStsWeb()));
  d.push_back(NomenclatureStsWeb("STSEDTCivilite", "CIVILITES", "CIVILITE", "CiviliteParCode", CodeLibellesStsWeb()));
  d.push_back(NomenclatureStsWeb("STSEDTMefStat4", "MEFSTATS4", "MEFSTAT4", "MEFSTAT4ParCode",
                           {Txt("CODE", "Code"), Txt("LIBELLE_COURT", "LibelleCourt"),
                            Txt("LIBELLE_LONG", "LibelleLong"), BooStsWeb("INDEMNITE_PP_AUTORISEE", "IndemnitePP")}));
  // This nomenclature has no code among its fields and passes no index name, so the 1 that the
  // helper puts beside it has no index to apply to.
  d.push_back(NomenclatureStsWeb("STSEDTTauxPond", "TAUX_PONDS", "TAUX_POND", nullptr,
                           {Ree("TAUX", "Taux"), Txt("CPGE_BTS", "CpgeBts")}));
  d.push_back(NomenclatureStsWeb("STSEDTModCours", "MODS_COURS", "MOD_COURS", "CodeModCours",
                           {Txt("CODE", "Code"), Txt("LIBELLE_COURT", "LibelleCourt"),
                            Txt("LIBELLE_LONG", "LibelleLong"), BooStsWeb("CO_ENS", "CoEnseignement")}));
  d.push_back(NomenclatureStsWeb("STSEDTContrat", "CONTRATS", "CONTRAT", "ContratParCode",
                           {Txt("CODE", "Code"), Txt("CODE_GESTION", "CodeGestion"),
                            Txt("LIBELLE_COURT", "LibelleCourt"), Txt("LIBELLE_LONG", "LibelleLong")}));
  d.push_back(NomenclatureStsWeb("STSEDTMatiere", "MATIERES", "MATIERE", "MatiereParCode",
                           {Txt("CODE", "Code"), Txt("CODE_GESTION", "CodeGestion"),
                            Txt("LIBELLE_COURT", "LibelleCourt"), Txt("LIBELLE_LONG", "LibelleLong"),
                            Txt("LIBELLE_EDITION", "LibelleEdition")}));
  // Described directly on its MEF element, without the table and record pair that
  // NomenclatureStsWeb adds. Other descriptions point to it by the name "STSEDTMef", which must
  // therefore stay spelled the same everywhere.
  d.push_back({"STSEDTMef", "MEF", {}, "MEFParCode", 1, nullptr, 0,
               {Txt("CODE", "Code"), Txt("FORMATION", "Formation"), Txt("SPECIALITE", "Specialite"),
                Txt("LIBELLE_LONG", "LibelleLong"), Txt("LIBELLE_EDITION", "LibelleEdition"),
                Txt("MEFSTAT11", "Mefstat11"), Lie("MEFSTAT4", "Mefstat4", "STSEDTMefStat4")}});
  d.push_back({"STSEDTMefAppartenance", "MEF_APPARTENANCE", {}, nullptr, 0, nullptr, 0,
               {Lie("CODE", "MEF", "STSEDTMef", true), Prog("NumeroStructure", TT::Cardinal),
                Prog("EstGroupe", TT::Booleen), NbrStsWeb("EFFECTIF_PREVU", "EffectifPrevu"),
                NbrStsWeb("EFFECTIF_CALCULE", "EffectifCalcule")}});
  d.push_back({"STSEDTProgramme", "PROGRAMMES", {{"PROGRAMME", gnTableArticle, "STSEDTProgramme"}}, nullptr, 0,
               nullptr, 0,
               {Lie("CODE_MEF", "MEF", "STSEDTMef", true), Lie("CODE_MATIERE", "Matiere", "STSEDTMatiere", true),
                Ree("HORAIRE", "Horaire")}});
  // STSEDTService and STSEDTIndividu are described further down; links hold only class names, so
  // this function does not need a target to be pushed before the classes that use it. A misspelt
  // name would not be caught by the compiler.
  d.push_back(EnfantStsWeb("STSEDTEnseignant", "ENSEIGNANT", {}, nullptr, 0,
                     {Prog("Service", TT::Lien, "STSEDTService"), Txt("TYPE", "TypeRessource"),
                      Lie("ID", "Individu", "STSEDTIndividu", true), Ree("HEURES_AGENT", "HeuresAgent"),
                      Ree("TAUX_PONDERATION", "TauxPonderation")},
                     L::Parent, "Service"));
  // Applies to the description just pushed, so it must stay directly after the teacher's. The name
  // has to match the Enseignants list property declared in STSEDTService.
  d.back().ListeParent = "Enseignants";
  // The 2 beside the index name goes with the order of the fields, where ID comes second after
  // TYPE. Inserting a field ahead of them would shift what that number designates.
  d.push_back({"STSEDTIndividu", "INDIVIDU",
               {{"PROFS_PRINC", gnTable, "STSEDTProfesseurPrincipal"},
                {"DISCIPLINES", gnTable, "STSEDTDisciplineProfesseur"}},
               "IndividuParId", 2, nullptr, 0,
               {Txt("TYPE", "TypeRessource"), EntStsWeb("ID", "Id"), Txt("SEXE", "Sexe"),
                Lie("CIVILITE", "Civilite", "STSEDTCivilite"), Txt("NOM_USAGE", "NomUsage"),
                Txt("NOM_PATRONYMIQUE", "NomPatronimique"), Txt("PRENOM", "Prenom"),
                Dat("DATE_NAISSANCE", "DateNaissance"), Txt("GRADE", "Grade"), Txt("FONCTION", "Fonction")}});
  // The Individu property comes from the enclosing INDIVIDU record, not from an element. With
  // CODE_STRUCTURE second in the list, the index number 2 depends on this order too.
  d.push_back(EnfantStsWeb("STSEDTProfesseurPrincipal", "PROF_PRINC", {}, "CodeIndividuStructure", 2,
                     {Prog("Individu", TT::Lien, "STSEDTIndividu"), TxtRogne("CODE_STRUCTURE", "CodeStructure"),
                      Dat("DATE_DEBUT", "DateDebut"), Dat("DATE_FIN", "DateFin")},
                     L::Parent, "Individu"));
  d.push_back(EnfantStsWeb("STSEDTDisciplineProfesseur", "DISCIPLINE", {}, "IDX_DisciplineProfesseurParIndividu", 1,
                     {Prog("Individu", TT::Lien, "STSEDTIndividu"), Txt("CODE", "CodeDiscipline"),
                      Txt("LIBELLE_COURT", "Libelle"), Ree("NB_HEURES", "Heures")},
                     L::Parent, "Individu"));
  d.push_back({"STSEDTDivision", "DIVISION", {mefsAppartenance, services}, "DivisionParCode", 1, nullptr, 0,
               {Txt("CODE", "Code"), Txt("LIBELLE_LONG", "LibelleLong"), NbrStsWeb("EFFECTIF_PREVU", "EffectifPrevu"),
                NbrStsWeb("EFFECTIF_CALCULE", "EffectifCalcule"), Lie("CODE_CONTRAT", "ContratDivision", "STSEDTContrat"),
                Ree("TAUX", "Taux")}});
  // A group has the nested tables of a division plus DIVISIONS_APPARTENANCE, which lists the
  // divisions it draws on. Its CODE uses the same field maker as CODE_STRUCTURE of a main teacher,
  // so both texts are treated alike.
  d.push_back({"STSEDTGroupe", "GROUPE",
               {{"DIVISIONS_APPARTENANCE", gnTable, "STSEDTDivisionAppartenance"}, mefsAppartenance, services},
               "GroupeParCode", 1, nullptr, 0,
               {TxtRogne("CODE", "Code"), Txt("LIBELLE_LONG", "LibelleLong"), NbrStsWeb("EFFECTIF_PREVU", "EffectifPrevu"),
                NbrStsWeb("EFFECTIF_CALCULE", "EffectifCalcule"), NbrStsWeb("EFFECTIF_MAX_VAD", "EffectifMax"),
                Lie("CODE_CONTRAT", "Contrat", "STSEDTContrat")}});
  // SERVICES is nested in divisions and in groups, so Structure is a link declared without a
  // target class, and EstGroupe is there to tell the two kinds apart. For a group's service the
  // chain is GROUPE, SERVICES, SERVICE, ENSEIGNANTS, ENSEIGNANT, each teacher record pointing back
  // through its Service property.
  d.push_back(EnfantStsWeb("STSEDTService", "SERVICE", {{"ENSEIGNANTS", gnTable, "STSEDTEnseignant"}}, nullptr, 0,
                     {Lie("CODE_MATIERE", "Matiere", "STSEDTMatiere", true),
                      Lie("CODE_MOD_COURS", "ModCours", "STSEDTModCours", true),
                      Prog("Structure", TT::Lien), Prog("EstGroupe", TT::Booleen), Ree("HEURES_STRUCTURE", "Heure"),
                      BooStsWeb("CO_ENS", "CoEnseignement"), Prog("Enseignants", TT::Liste, "STSEDTEnseignant")},
                     L::Structure));
  // A membership is an element of its group's table, so that its record knows the group.
  d.push_back(EnfantStsWeb("STSEDTDivisionAppartenance", "DIVISION_APPARTENANCE", {}, nullptr, 0,
                     {Lie("CODE", "Division", "STSEDTDivision", true, true), Prog("Groupe", TT::Lien),
                      NbrStsWeb("EFFECTIF_PREVU", "EffectifPrevu"), NbrStsWeb("EFFECTIF_CALCULE", "EffectifCalcule")},
                     L::Groupe));
  // Runs after the last push so that no description is left without its family; one added below
  // this loop would miss it. The reference is needed to write into the table rather than into
  // copies, and the stored address stays valid because the family is a function static.
  for (TDescriptionArticleSconet& description : d) description.Famille = &FamilleArticlesStsWeb();
  return d;
}

}  // namespace

const std::vector<TDescriptionArticleSconet>& DescriptionsArticlesStsWeb() {
  // Built on the first call and then shared, so references to the table and its entries remain
  // valid for later callers.
  static const std::vector<TDescriptionArticleSconet> descriptions = CreerDescriptionsStsWeb();
  return descriptions;
}

const TFamilleArticlesDbXML& FamilleArticlesStsWeb() {
  // The function's address is passed, not its result. Building the descriptions calls this
  // function, so asking for them while this static is being initialised could re-enter an
  // initialisation still in progress, which is undefined behaviour. With the address alone, either
  // function may be called first.
  static const TFamilleArticlesDbXML famille{kPrefixeArticleStsWeb, "STSEDTGroupe", &DescriptionsArticlesStsWeb};
  return famille;
}

const TClasseArticleSconet& ClasseArticleStsWeb(const std::string& nom) { return FamilleArticlesStsWeb().Classe(nom); }

}  // namespace korvale
