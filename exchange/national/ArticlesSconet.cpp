/*
 * Holds the SCONET record classes as a table of descriptions, together with the engine that reads
 * records from it. CreerDescriptionsSconet builds the table once, and the family turns each
 * description into a class object, found by name. The reader asks that class for its elements,
 * field names and indexes. Each record then ties itself to its enclosing record, converts field
 * texts into typed values, and finishes in ApresLecture. Links between classes are names resolved
 * during reading, and fields are numbered from 1 in the order of their rows, so a misspelt name or
 * a moved row changes behaviour without any compile error.
 */
#include "exchange/national/ArticlesSconet.h"

#include <map>

#include "exchange/national/ConversionBaseDbXML.h"
#include "foundation/objects/Exception.h"
#include "foundation/text/FormatTexte.h"

namespace korvale {

namespace {

using TT = TTypeChampSconet;
using namespace champs_xml;

// A code and its two labels, the nomenclatures' usual record.
std::vector<TChampSconet> CodeLibelles(const char* xml, const char* propriete) {
  // The code comes first because Nomenclature keys on field 1; moving it would index the table by
  // a label.
  return {Txt(xml, propriete), Txt("LIBELLE_COURT", "LibelleCourt"), Txt("LIBELLE_LONG", "LibelleLong")};
}
// Takes its own copy of the list and adds the new fields at the end, so the numbers of the first
// fields, including the key, do not move.
std::vector<TChampSconet> Plus(std::vector<TChampSconet> champs, std::initializer_list<TChampSconet> autres) {
  champs.insert(champs.end(), autres);
  return champs;
}

// Shared by the students' and the persons' addresses. ADRESSE_ID must stay first, as both classes
// key on field 1, and ApresLecture reads the property AdresseId by name.
std::vector<TChampSconet> ChampsAdresse() {
  return {Txt("ADRESSE_ID", "AdresseId"),         Txt("LIGNE1_ADRESSE", "Ligne1Adresse"),
          Txt("LIGNE2_ADRESSE", "Ligne2Adresse"), Txt("LIGNE3_ADRESSE", "Ligne3Adresse"),
          Txt("LIGNE4_ADRESSE", "Ligne4Adresse"), Txt("BOITE_POSTALE", "BoitePostale"),
          Txt("COMMUNE_ETRANGERE", "CommuneEtrangere"), Txt("CODE_POSTAL", "CodePostal"),
          Txt("CODE_PAYS", "CodePays"),           Txt("CODE_COMMUNE_INSEE", "CodeCommuneInsee"),
          Txt("LL_PAYS", "LLPays"),               Txt("CODE_DEPARTEMENT", "CodeDepartement"),
          Txt("LIBELLE_POSTAL", "LibellePostal")};
}

// Shared by divisions and groups, both keyed on field 1. The code is right-trimmed when stored, so
// a link to it must trim its own text too, as StructDivisionsAppartenance does.
std::vector<TChampSconet> ChampsStructure() {
  return {TxtRogne("CODE_STRUCTURE", "CodeStructure"), Txt("LIBELLE_LONG", "LibelleLong"),
          Lie("CODE_CONTRAT", "Contrat", "NomencContrat"), Txt("CODE_RNE", "CodeRNE")};
}

// A nomenclature read as table / record, keyed on its first field.
TDescriptionArticleSconet Nomenclature(const char* nom, const char* article, const char* index,
                                       std::vector<TChampSconet> champs) {
  // The values follow the member order of TDescriptionArticleSconet: no nested tables, key on
  // field 1, no second index. The link to the parent and the address role keep their defaults of
  // none.
  return {nom, article, {}, index, 1, nullptr, 0, std::move(champs)};
}

// Builds the descriptions in transfer order. A class may name another that comes later, as
// EleveEleve does with EleveScolariteAnDernier, because names are looked up only when the classes
// are used.
std::vector<TDescriptionArticleSconet> CreerDescriptionsSconet() {
  using L = TLiaisonSconet;
  // The same nested table serves divisions and groups. The class name must match the description's
  // Nom letter for letter, in this spelling, or Classe throws when the associations are declared.
  const TImbriqueSconet mefsAppartenance{"MEFS_APPARTENANCE", gnTable, "StructMEFAppartenace"};
  std::vector<TDescriptionArticleSconet> d;
  // No record element and no key. Field 1 has no XML name, because it receives the name of the
  // root element rather than a text of its own.
  d.push_back({"Parametres", nullptr, {}, nullptr, 0, nullptr, 0,
               {Prog("NoeudRacineParam", TT::Texte), Txt("UAJ", "ParametresUAJ"),
                Dat("ANNEE_SCOLAIRE", "ParametresAnneeScolaire"), Dat("DATE_EXPORT", "ParametresDateExport"),
                Dat("HORODATAGE", "ParametresHorodatage")}});
  // Points at NoeudRacineParam, the first row. It is a field number counted from 1, so it must
  // follow that row if rows are inserted before it.
  d.back().ChampRacine = 1;
  d.push_back(Nomenclature("GeoPaysNationalite", "PAYS_NATIONALITE", "PaysParCode",
                           CodeLibelles("CODE_PAYS", "CodePays")));
  // The key is the INSEE code in field 1, not the MEN code in field 2. The birth department of a
  // student is therefore searched by the first of them.
  d.push_back(Nomenclature("GeoDepartement", "DEPARTEMENT", "DepartementParCodeInsee",
                           {Txt("CODE_DEPARTEMENT_INSEE", "CodeDepartementInsee"),
                            Txt("CODE_DEPARTEMENT_MEN", "CodeDepartementMen"), Txt("CODE_ACADEMIE", "CodeAcademie"),
                            Txt("LIBELLE_LONG", "LibelleLong")}));
  d.push_back(Nomenclature("GeoCommune", "COMMUNE", "CommuneParCodeInsee",
                           {Txt("CODE_COMMUNE_INSEE", "CodeCommuneInsee"),
                            Txt("CODE_DEPARTEMENT_INSEE", "CodeDepartementInsee"), Txt("LIBELLE_LONG", "LibelleLong")}));
  // The commune and the country are links without the error mark: a code absent from its table
  // gives a warning, not an error.
  d.push_back({"CommunUAJ", nullptr, {}, nullptr, 0, nullptr, 0,
               {Txt("ETAB_UAJ_ID", "EtabUAJId"), Txt("NUM_SIREN", "NumSiren"), Txt("DENOM_PRINC", "DenomPrinc"),
                Txt("DENOM_COMPL", "DenomCompl"), Txt("NOM_RESP", "NomResp"), Txt("QUAL_RESP", "QualResp"),
                Txt("LIGNE1_ADRESSE", "Ligne1Adresse"), Txt("LIGNE2_ADRESSE", "Ligne2Adresse"),
                Txt("LIGNE3_ADRESSE", "Ligne3Adresse"), Txt("LIGNE4_ADRESSE", "Ligne4Adresse"),
                Txt("BOITE_POST", "BoitePost"), Txt("COMMUNE_ETRANGERE", "CommuneEtrangere"),
                Txt("TELEPHONE", "Telephone"), Txt("TELECOPIE", "Telecopie"), Txt("MEL_1", "Mel1"),
                Txt("MEL_2", "Mel2"), Txt("CODE_TYPE_ETAB", "CodeTypeEtab"), Txt("SECTEUR_CODE", "SecteurCode"),
                Txt("CODE_POSTAL", "CodePostal"), Lie("CODE_COMMUNE_INSEE", "CommuneInsee", "GeoCommune"),
                Lie("CODE_PAYS", "Pays", "GeoPaysNationalite")}});
  d.push_back({"CommunAnneeScolaire", nullptr, {}, nullptr, 0, nullptr, 0,
               {Dat("DATE_DEBUT_ELEVE", "DateDebutEleve"), Dat("DATE_FIN_ELEVE", "DateFinEleve"),
                Dat("DATE_DEBUT_PROF", "DateDebutProf"), Dat("DATE_FIN_PROF", "DateFinProf")}});
  d.push_back({"CommunPeriodePedagogique", "PERIODE_PEDAGOGIQUE", {}, nullptr, 0, nullptr, 0,
               {Txt("CODE_PERIODE", "CodePeriode"), Dat("DATE_DEBUT", "DateDebut"), Dat("DATE_FIN", "DateFin"),
                Txt("LL_PERIODE", "LLPeriode"), Txt("LL_ORIENTATION", "LLOrientation"), Txt("INDICE", "Indice"),
                Txt("CODE_TYPE_PERIODE", "CodeTypePeriode")}});
  d.push_back({"CommunCalendrierFermeture", "CALENDRIER_FERMETURE", {}, nullptr, 0, nullptr, 0,
               {Txt("LC_MOTIF", "MotifLibelleCourt"), Txt("LL_MOTIF", "MotifLibelleLong"),
                Dat("DATE_DEBUT", "DateDebut"), Dat("DATE_FIN", "DateFin"), Txt("LL_FERMETURE", "LibelleFermeture")}});
  d.push_back(Nomenclature("NomencMEF", "MEF", "MEFParCode",
                           {Txt("CODE_MEF", "CodeMEF"), Txt("FORMATION", "Formation"), Txt("SPECIALITE", "Specialite"),
                            Txt("LIBELLE_LONG", "LibelleLong"), Txt("LIBELLE_EDITION", "LibelleEdition"),
                            Txt("STATUT_MEF", "StatutMEF"), Txt("MEF_RATTACHEMENT", "MEFRattachement"),
                            Txt("CODE_MEFSTAT", "CodeMEFStat"), Txt("NB_OPT_OBLIG", "NbOptOblig"),
                            Txt("NB_OPT_MINI", "NbOptMini"), Txt("RENFORCEMENT_LANGUES", "RenforcementLangues"),
                            Txt("INSCRIPTION_ETAB", "InscriptionEtab"), Txt("MEF_ORIGINE", "MEFOrigine"),
                            Dat("DATE_OUVERTURE", "DateOuverture"), Dat("DATE_FERMETURE", "DateFermeture")}));
  d.push_back(Nomenclature("NomencMatiere", "MATIERE", "MatiereParCode",
                           {Txt("CODE_MATIERE", "CodeMatiere"), Txt("CODE_GESTION", "CodeGestion"),
                            Txt("LIBELLE_COURT", "LibelleCourt"), Txt("LIBELLE_LONG", "LibelleLong"),
                            Txt("LIBELLE_EDITION", "LibelleEdition"), Txt("MATIERE_ETP", "MatiereETP")}));
  // Both links are marked as errors, so an entry naming an unknown MEF or subject gives an error
  // status instead of a warning.
  d.push_back({"NomencProgramme", "PROGRAMME", {}, nullptr, 0, nullptr, 0,
               {Lie("CODE_MEF", "MEF", "NomencMEF", true), Lie("CODE_MATIERE", "Matiere", "NomencMatiere", true),
                Txt("CODE_MODALITE_ELECT", "CodeModaliteElection"), Ree("HORAIRE", "Horaire")}});
  // Unlike NomencProgramme, the codes stay plain texts here: nothing is looked up, so an unknown
  // MEF or subject raises no status.
  d.push_back({"NomencOptionObligatoire", "OPTION_OBLIGATOIRE", {}, nullptr, 0, nullptr, 0,
               {Txt("CODE_MEF", "CodeMEF"), Txt("CODE_MATIERE", "CodeMatiere"), Txt("RANG_OPTION", "RangOption")}});
  d.push_back(Nomenclature("NomencModaliteElection", "MODALITE_ELECTION",
                           "ModaliteParCodeParCode", CodeLibelles("CODE_MODALITE_ELECT", "CodeModaliteElect")));
  d.push_back(Nomenclature("NomencRegime", "REGIME", "RegimeParCode",
                           CodeLibelles("CODE_REGIME", "CodeRegime")));
  d.push_back(Nomenclature("NomencLienParente", "LIEN_PARENTE", "ParenteParCode",
                           CodeLibelles("CODE_PARENTE", "CodeParente")));
  d.push_back(Nomenclature("NomencBourse", "BOURSE", "BourseParCode",
                           Plus(CodeLibelles("CODE_BOURSE", "CodeBourse"), {Txt("BOURSE_NATIONALE", "BourseNationale")})));
  d.push_back(Nomenclature("NomencProfession", "PROFESSION", "ProfessionParCode",
                           CodeLibelles("CODE_PROFESSION", "CodeProfession")));
  d.push_back(Nomenclature("NomencSituationEmploi", "SITUATION_EMPLOI", "SituationParCode",
                           Plus(CodeLibelles("CODE_SITUATION", "CodeSituation"),
                                {Txt("TRANS_SITUATION", "TransSituation")})));
  // Each record joins a profession and a situation, and both must be found, or the conversion of
  // the missing one gives an error.
  d.push_back({"NomencPCSSituation", "PCS_SITUATION", {}, nullptr, 0, nullptr, 0,
               {Lie("CODE_PROFESSION", "Profession", "NomencProfession", true),
                Lie("CODE_SITUATION", "Situation", "NomencSituationEmploi", true)}});
  d.push_back(Nomenclature("NomencProvenance", "PROVENANCE", "ProvenanceParCode",
                           CodeLibelles("CODE_PROVENANCE", "CodeProvenance")));
  d.push_back(Nomenclature("NomencMotifSortie", "MOTIF_SORTIE", "MotifSortieParCode",
                           CodeLibelles("CODE_MOTIF_SORTIE", "CodeMotifSortie")));
  d.push_back(Nomenclature("NomencStatutEleve", "STATUT_ELEVE", "StatutEleveParCode",
                           CodeLibelles("CODE_STATUT", "CodeStatut")));
  d.push_back(Nomenclature("NomencContrat", "CONTRAT", "ContratParCode",
                           CodeLibelles("CODE_CONTRAT", "CodeContrat")));
  d.push_back(Nomenclature("NomencTypeEtablissement", "TYPE_ETABLISSEMENT", "TypeEtabParCode",
                           CodeLibelles("CODE_TYPE_ETAB", "CodeTypeEtab")));
  d.push_back({"StructDivision", "DIVISION", {mefsAppartenance}, "StructureParCode", 1, nullptr, 0, ChampsStructure()});
  // Structure and EstGroupe are filled by LierAuParent. Structure names no linked class, since it
  // may point at a division or a group; Convertir refuses fields without an XML name, so the null
  // class name is not looked up.
  d.push_back({"StructMEFAppartenace", "MEF_APPARTENANCE", {}, nullptr, 0, nullptr, 0,
               {Lie("CODE_MEF", "MEF", "NomencMEF", true), Prog("Structure", TT::Lien),
                Prog("EstGroupe", TT::Booleen)},
               L::Structure});
  d.push_back({"StructGroupe",
               "GROUPE",
               {mefsAppartenance, {"DIVISIONS_APPARTENANCE", gnTable, "StructDivisionsAppartenance"}},
               "GroupeParCode",
               1,
               nullptr,
               0,
               ChampsStructure()});
  // The last two flags of Lie make a missing division an error and trim the code first. The trim
  // is needed because division keys are stored trimmed: "3A  " is searched as "3A".
  d.push_back({"StructDivisionsAppartenance", "DIVISION_APPARTENANCE", {}, nullptr, 0, nullptr, 0,
               {Lie("CODE_STRUCTURE", "Structure", "StructDivision", true, true), Prog("Groupe", TT::Lien)},
               L::Groupe});
  d.push_back({"EtabmtAcademie", "ACADEMIE", {{"ETABLISSEMENTS", gnTable, "EtabmtEtablissement"}}, nullptr, 0, nullptr,
               0, {Txt("CODE_ACADEMIE", "CodeAcademie")}});
  // The key is field 2, CODE_RNE, because field 1 is NumeroAcademie, which LierAuParent fills.
  // Putting another row before CODE_RNE would mean changing the key number as well.
  d.push_back({"EtabmtEtablissement", "ETABLISSEMENT", {}, "EtabParCode", 2, nullptr, 0,
               {Prog("NumeroAcademie", TT::Cardinal), Txt("CODE_RNE", "CodeRNE"), Txt("CODE_NATURE", "CodeNature"),
                Txt("CODE_TYPE_ETAB", "CodeTypeEtab"), Txt("CODE_SECTEUR", "CodeSecteur"), Txt("SIGLE", "Sigle"),
                Txt("CODE_PAYS", "CodePays"), Txt("DENOM_PRINC", "DenomPrinc"), Txt("DENOM_COMPL", "DenomCompl"),
                Txt("MINISTERE", "Ministere"), Txt("LIGNE1_ADRESSE", "Ligne1Adresse"),
                Txt("LIGNE2_ADRESSE", "Ligne2Adresse"), Txt("LIGNE3_ADRESSE", "Ligne3Adresse"),
                Txt("LIGNE4_ADRESSE", "Ligne4Adresse"), Txt("BOITE_POSTALE", "BoitePostale"),
                Txt("CODE_COMMUNE_INSEE", "CodeCommuneInsee"), Txt("CODE_POSTAL", "CodePostal"),
                Txt("COMMUNE_ETRANGERE", "CommuneEtrangere"), Dat("DATE_OUVERTURE", "DateOuverture"),
                Dat("DATE_FERMETURE", "DateFermeture"), Txt("MEL", "Mel"), Txt("TELEPHONE", "Telephone")},
               L::Academie});
  // Uses the same element name, ADRESSE, as RespAdresse but is a separate class with its own
  // index, so the addresses of students and of persons do not mix.
  d.push_back({"EleveAdresse", "ADRESSE", {}, "AdresseElParCode", 1, nullptr, 0, ChampsAdresse()});
  // Set after the push because the shorter initialiser stops before this member. It makes
  // ApresLecture look for the students that name this address.
  d.back().Adresses = TAdressesSconet::Eleves;
  d.push_back({"EleveBourse", "BOURSE", {}, nullptr, 0, nullptr, 0,
               {Txt("ELEVE_ID", "EleveId"), Txt("ELENOET", "Elenoet"), Lie("CODE_BOURSE", "Bourse", "NomencBourse")}});
  // The second index is on field 21, ADRESSE_ID: twenty rows stand before it. ApresLecture
  // searches this index by name to find the students of an address, so a row added above
  // ADRESSE_ID requires a new number here.
  d.push_back({"EleveEleve",
               "ELEVE",
               {{"SCOLARITE_AN_DERNIER", gnTableArticle, "EleveScolariteAnDernier"}},
               "EleveParCode",
               1,
               "EleveParAdresseId",
               21,
               {Txt("ELEVE_ID", "EleveId"),
                Txt("ELENOET", "Elenoet"),
                Txt("ID_NATIONAL", "IdNational"),
                Txt("ID_PRV_ELE", "IdPrv"),
                Txt("ID_ELEVE_ETAB", "IdEleveEtab"),
                Txt("NOM", "Nom"),
                Txt("PRENOM", "Prenom"),
                Txt("PRENOM2", "Prenom2"),
                Txt("PRENOM3", "Prenom3"),
                Dat("DATE_NAISS", "DateNaiss"),
                Txt("DOUBLEMENT", "Doublement"),
                Txt("TEL_PROFESSIONNEL", "TelProfessionnel"),
                Lie("CODE_PAYS", "Pays", "GeoPaysNationalite"),
                Txt("ACCEPTE_SMS", "AccepteSMS"),
                Dat("DATE_MODIFICATION", "DateModification"),
                Dat("DATE_SORTIE", "DateSortie"),
                Txt("MEL", "Mel"),
                Lie("CODE_REGIME", "Regime", "NomencRegime"),
                Dat("DATE_ENTREE", "DateEntree"),
                Txt("VILLE_NAISS", "VilleNaissance"),
                Txt("ADRESSE_ID", "AdresseId"),
                Prog("Adresse", TT::Lien, "EleveAdresse"),
                Lie("CODE_MOTIF_SORTIE", "MotifSortie", "NomencMotifSortie"),
                Txt("TEL_PERSONNEL", "TelPersonnel"),
                Txt("CODE_SEXE", "CodeSexe"),
                Txt("TEL_PORTABLE", "TelPortable"),
                Lie("CODE_PAYS_NAT", "PaysNat", "GeoPaysNationalite"),
                Lie("CODE_MEF", "MEF", "NomencMEF"),
                Lie("CODE_DEPARTEMENT_NAISS", "DepartementNaiss", "GeoDepartement"),
                Lie("CODE_COMMUNE_INSEE_NAISS", "CommuneNaiss", "GeoCommune"),
                Txt("ADHESION_TRANSPORT", "AdhesionTransport"),
                Lie("CODE_PROVENANCE", "Provenance", "NomencProvenance")}});
  // Has no record element: its records come through SCOLARITE_AN_DERNIER, nested in the student,
  // which serves as both table and record. The enclosing record is thus the student itself, and
  // LierAuParent links it directly.
  d.push_back({"EleveScolariteAnDernier", nullptr, {}, nullptr, 0, nullptr, 0,
               {Prog("Eleve", TT::Lien, "EleveEleve"), Lie("CODE_MEF", "MEF", "NomencMEF"),
                Txt("CODE_STRUCTURE", "CodeStructure"), Txt("CODE_RNE", "CodeRNE"), Txt("CODE_NATURE", "CodeNature"),
                Txt("SIGLE", "Sigle"), Txt("DENOM_PRINC", "DenomPrinc"), Txt("DENOM_COMPL", "DenomCompl"),
                Txt("LIGNE1_ADRESSE", "Ligne1Adresse"), Txt("LIGNE2_ADRESSE", "Ligne2Adresse"),
                Txt("LIGNE3_ADRESSE", "Ligne3Adresse"), Txt("LIGNE4_ADRESSE", "Ligne4Adresse"),
                Txt("BOITE_POSTALE", "BoitePostale"), Txt("COMMUNE_ETRANGERE", "CommuneEtrangere"),
                Txt("MEL", "Mel"), Txt("TELEPHONE", "Telephone"), Txt("CODE_COMMUNE_INSEE", "CodeCommuneInsee"),
                Txt("LL_COMMUNE_INSEE", "LLCommuneInsee")},
               L::Eleve});
  // Keeps ELEVE_ID as text and not as a link. Its nested options read that text through the
  // property EleveId to find their student, so the property must keep its name.
  d.push_back({"EleveOption", "OPTION", {{"OPTIONS_ELEVE", gnTableArticle, "EleveOptionEleve"}}, nullptr, 0, nullptr,
               0, {Txt("ELEVE_ID", "EleveId"), Txt("ELENOET", "Elenoet")}});
  // The enclosing record is an EleveOption, not a student, so the link goes through its EleveId.
  // If the search fails, its status is traced and replaced by a general one.
  d.push_back({"EleveOptionEleve", nullptr, {}, nullptr, 0, nullptr, 0,
               {Prog("Eleve", TT::Lien, "EleveEleve"), Txt("NUM_OPTION", "NumOption"),
                Lie("CODE_MODALITE_ELECT", "ModaliteElect", "NomencModaliteElection"),
                Lie("CODE_MATIERE", "Matiere", "NomencMatiere")},
               L::EleveParIdTrace});
  d.push_back({"EleveStructuresEleve", "STRUCTURES_ELEVE", {{"STRUCTURE", gnTableArticle, "EleveStructures"}}, nullptr,
               0, nullptr, 0, {Txt("ELEVE_ID", "EleveId"), Txt("ELENOET", "Elenoet")}});
  // The index is on field 1, the student link, whose text is the key of the linked student (see
  // DonnerTexteChamp). A failed student search gives back its own status here, where
  // EleveOptionEleve traces it.
  d.push_back({"EleveStructures", nullptr, {}, nullptr, 0, "IndexBEEEleveStructuresParNumeroEleve", 1,
               {Prog("Eleve", TT::Lien, "EleveEleve"), TxtRogne("CODE_STRUCTURE", "CodeStructure"),
                Txt("TYPE_STRUCTURE", "TypeStructure")},
               L::EleveParIdRendu});
  // The second index is on field 13, ADRESSE_ID, with twelve rows before it. It plays the same
  // part for persons as field 21 does for students.
  d.push_back({"RespPersonne", "PERSONNE", {}, "PersonneParCode", 1, "PersonneParAdresseId", 13,
               {Txt("PERSONNE_ID", "PersonneId"), Txt("ID_PRV_PER", "IdPrv"), Txt("LC_CIVILITE", "LCCivilite"),
                Txt("LL_CIVILITE", "LLCivilite"), Txt("NOM", "Nom"), Txt("PRENOM", "Prenom"),
                Txt("TEL_PERSONNEL", "TelPersonnel"), Txt("TEL_PORTABLE", "TelPortable"),
                Txt("ACCEPTE_SMS", "AccepteSMS"), Txt("TEL_PROFESSIONNEL", "TelProfessionnel"), Txt("MEL", "Mel"),
                Txt("COMMUNICATION_ADRESSE", "CommunicationAdresse"), Txt("ADRESSE_ID", "AdresseId"),
                Prog("Adresse", TT::Lien, "RespAdresse"), Lie("CODE_PROFESSION", "Profession", "NomencProfession")}});
  // Both ends are links found by key, and a missing student or person gives a warning only.
  d.push_back({"RespResponsableEleve", "RESPONSABLE_ELEVE", {}, nullptr, 0, nullptr, 0,
               {Lie("ELEVE_ID", "Eleve", "EleveEleve"), Lie("PERSONNE_ID", "Personne", "RespPersonne"),
                Txt("RESP_LEGAL", "RespLegal"), Lie("CODE_PARENTE", "Parente", "NomencLienParente"),
                Txt("RESP_FINANCIER", "RespFinancier"), Txt("PERS_PAIEMENT", "PersPaiement"),
                Txt("PERS_CONTACT", "PersContact")}});
  d.push_back({"RespAdresse", "ADRESSE", {}, "AdresseParCode", 1, nullptr, 0, ChampsAdresse()});
  d.back().Adresses = TAdressesSconet::Personnes;
  // Taking the family here does not start this build again: FamilleArticlesSconet stores only the
  // address of DescriptionsArticlesSconet and does not call it.
  for (TDescriptionArticleSconet& description : d) description.Famille = &FamilleArticlesSconet();
  return d;
}

}  // namespace

// The cast to an unsigned byte matters: where char is signed, an accented letter such as 0xE9 is
// negative and would be trimmed as if it were a control character. "3A \r" becomes "3A", a text of
// blanks becomes empty, and leading or inner blanks stay.
std::string RognerDroiteSconet(std::string texte) {
  while (!texte.empty() && static_cast<uint8_t>(texte.back()) <= 0x20) texte.pop_back();
  return texte;
}

const std::vector<TDescriptionArticleSconet>& DescriptionsArticlesSconet() {
  // Built at the first call and constant afterwards. The class objects hold references to these
  // elements, so the vector must not grow or move once it is returned.
  static const std::vector<TDescriptionArticleSconet> descriptions = CreerDescriptionsSconet();
  return descriptions;
}

const TFamilleArticlesDbXML& FamilleArticlesSconet() {
  static const TFamilleArticlesDbXML famille{kPrefixeArticleSconet, "StructGroupe", &DescriptionsArticlesSconet};
  return famille;
}

// Gives the one class object of a name within this family. Callers keep and compare its address,
// which holds because elements of a std::map do not move when others are added.
const TClasseArticleSconet& TFamilleArticlesDbXML::Classe(const std::string& nom) const {
  // One map of classes per family, made at its first use.
  static std::map<const TFamilleArticlesDbXML*, std::map<std::string, TClasseArticleSconet>> familles;
  // The key is the address of the family, so a family must be a lasting object: a copy would get
  // its own set of classes, whose addresses differ from the first.
  auto [entree, nouvelle] = familles.try_emplace(this);
  if (nouvelle)
    for (const TDescriptionArticleSconet& d : Descriptions()) entree->second.emplace(d.Nom, TClasseArticleSconet(d));
  // Only classes built from the family's descriptions are found. A misspelt linked or nested class
  // name therefore surfaces here as an exception, when it is first used.
  const auto it = entree->second.find(nom);
  if (it == entree->second.end()) throw Exception(std::string("Classe d'article inconnue : ") + Prefixe + nom);
  return it->second;
}

const TClasseArticleSconet& ClasseArticleSconet(const std::string& nom) { return FamilleArticlesSconet().Classe(nom); }

// The record keeps a reference to this class, so the class must outlive it. Product classes
// override this method to make their own type of record from the same description.
TArticleDbXML* TClasseArticleSconet::CreerArticle() const { return new TArticleDbSconet(*this); }

// Looks the class up again by name, so a product's class object, which has a different address,
// still yields the family's one. LierAuParent relies on this to recognise a group.
const TClasseArticleDbXML* TClasseArticleSconet::Origine() const { return &Famille().Classe(Description.Nom); }

void TClasseArticleSconet::DeclarerAssociations(TDbXMLReader& lecteur) const {
  // A class without a record element, such as EleveStructures, declares none here; the class that
  // encloses it declares its element instead.
  if (Description.ElementArticle) lecteur.AjouterAssociation(Description.ElementArticle, gnArticle);
  // Each nested element is given the class of its records, or null when it has none. The lookup
  // throws for a name the family does not know.
  for (const TImbriqueSconet& i : Description.Imbriques)
    lecteur.AjouterAssociation(i.Element, i.Genre, i.Classe ? &Famille().Classe(i.Classe) : nullptr);
}

void TClasseArticleSconet::DeclarerChamps(TDbXMLReader& lecteur) const {
  // One more than the rows, to make room for field 0, the record number: the five rows of
  // Parametres give 6.
  lecteur.DefinirNombreChamps(static_cast<int32_t>(Description.Champs.size()) + 1);
  // Row i is field i + 1. A field filled by the program gets no XML name but still takes up its
  // number: in EtabmtEtablissement, field 1 is unnamed and CODE_RNE is field 2.
  for (size_t i = 0; i < Description.Champs.size(); ++i)
    if (Description.Champs[i].Xml) lecteur.DefinirNomChamp(static_cast<int32_t>(i + 1), Description.Champs[i].Xml);
}

void TClasseArticleSconet::DeclarerIndex(TTableDbXML& table) const {
  // The key index is declared before the second one; keep that order, as IndexCle gives a fixed
  // number for it whether or not a second index exists.
  if (Description.IndexCle) table.DefinirIndex(Description.IndexCle, Description.ChampCle);
  if (Description.IndexSecond) table.DefinirIndex(Description.IndexSecond, Description.ChampSecond);
}

// Brings the code read from a file to the form the key has in the index. The keys declared in this
// table are texts, so they pass through unchanged; only a key of type Entier is rewritten.
std::string TClasseArticleSconet::CleDeRecherche(const std::string& texte) const {
  if (!Description.IndexCle || Description.ChampCle < 1 ||
      Description.Champs[static_cast<size_t>(Description.ChampCle - 1)].Type != TT::Entier)
    return texte;
  // A numeric key is searched as its value writes it; a text that is no number finds nothing
  // (not even the records whose own key was no number).
  const int32_t valeur = TConversionBaseDbXML::ConvertirEntier(texte);
  // Uses the same form as DonnerTexteChamp gives an Entier, so both sides agree. A record whose
  // key was no number holds -1 and reads "-1", which the empty text returned here cannot match.
  return valeur < 0 ? std::string() : std::to_string(valeur);
}

// Compares property names exactly, in row order, and gives a number from 1, which leaves 0 free to
// mean not found. In EleveEleve, AdresseId is at position 20 and gives 21.
int32_t TClasseArticleSconet::NumeroChamp(const std::string& propriete) const {
  for (size_t i = 0; i < Description.Champs.size(); ++i)
    if (propriete == Description.Champs[i].Propriete) return static_cast<int32_t>(i + 1);
  return 0;
}

TArticleDbSconet::TArticleDbSconet(const TClasseArticleSconet& classe) : TArticleDbXML(classe) {}

const TValeurSconet& TArticleDbSconet::ValeurChamp(size_t champ) const {
  // One constant empty value is shared by the records that have none of their own, so reading them
  // allocates nothing.
  static const TValeurSconet vide;
  return valeurs_ ? valeurs_[champ] : vide;
}

TValeurSconet& TArticleDbSconet::ValeurChampEcrite(size_t champ) {
  // One slot more than the rows lets the field number serve directly as the index; slot 0 stays
  // unused. The number is not checked here, so callers must have checked it against the
  // description first.
  if (!valeurs_) valeurs_ = std::make_unique<TValeurSconet[]>(ClasseSconet().Description.Champs.size() + 1);
  return valeurs_[champ];
}

const TValeurSconet& TArticleDbSconet::Valeur(const std::string& propriete) const {
  const int32_t champ = ClasseSconet().NumeroChamp(propriete);
  // The accents are written as single bytes. The letter after each escape must not be a
  // hexadecimal digit, or the compiler would take it as part of the escape; "t" and the space are
  // not.
  if (champ == 0) throw Exception(Classe.Nom() + " : propri\xE9t\xE9 inconnue " + propriete);
  return ValeurChamp(static_cast<size_t>(champ));
}

// Chosen for a record that is not const, even when the caller only reads: it then creates the
// whole array of values. Go through a const record to look at a field without that cost.
TValeurSconet& TArticleDbSconet::Valeur(const std::string& propriete) {
  const int32_t champ = ClasseSconet().NumeroChamp(propriete);
  if (champ == 0) throw Exception(Classe.Nom() + " : propri\xE9t\xE9 inconnue " + propriete);
  return ValeurChampEcrite(static_cast<size_t>(champ));
}

void TArticleDbSconet::AffecterNoeudRacine(const std::string& racine) {
  // Zero means that the class takes no root name. The text is written directly because the field
  // has no XML name, and Convertir would refuse it.
  if (const int32_t champ = ClasseSconet().Description.ChampRacine) ValeurChampEcrite(static_cast<size_t>(champ)).Texte = racine;
}

std::string TArticleDbSconet::DonnerTexteChamp(int32_t champ) const {
  // Field 0 and numbers beyond the last row are left to the base class; the test also protects the
  // index champ - 1 below.
  if (champ < 1 || static_cast<size_t>(champ) > ClasseSconet().Description.Champs.size())
    return TArticleDbXML::DonnerTexteChamp(champ);
  const TValeurSconet& v = ValeurChamp(static_cast<size_t>(champ));
  switch (ClasseSconet().Description.Champs[static_cast<size_t>(champ - 1)].Type) {
    case TT::Cardinal:
      return std::to_string(v.Cardinal);
    case TT::Entier:
      return std::to_string(v.Entier);
    case TT::Lien:
      // A link is shown as the key of the record it points to, and as an empty text when nothing
      // was found.
      return v.Lien ? v.Lien->DonnerCle() : std::string();
    // Convertir puts dates, reals and Booleans in their own members and leaves Texte alone, so
    // these types give an empty text here unless the program has filled it.
    default:
      return v.Texte;
  }
}

// Stores the text of one XML field as its typed value. Null means success; a link that is not
// found comes back as a status, for the caller to handle, not as an exception.
TErreurStatut* TArticleDbSconet::Convertir(int32_t champ, const std::string& texte) {
  const auto& champs = ClasseSconet().Description.Champs;
  // The range is tested before the row is read. Fields without an XML name are refused too, so a
  // file cannot overwrite what LierAuParent or ApresLecture fills.
  if (champ < 1 || static_cast<size_t>(champ) > champs.size() || !champs[static_cast<size_t>(champ - 1)].Xml)
    return CreerStatut(Classe.Nom() + ".Convertir : Champ inconnu !", kStatutErreurTracee);
  const TChampSconet& c = champs[static_cast<size_t>(champ - 1)];
  TValeurSconet& v = ValeurChampEcrite(static_cast<size_t>(champ));
  // Trimming comes before the choice of type, so it also applies to links, whose search needs the
  // text in the same form as the stored key.
  const std::string valeur = c.Rogne ? RognerDroiteSconet(texte) : texte;
  switch (c.Type) {
    case TT::Texte:
      v.Texte = valeur;
      return nullptr;
    case TT::Date:
      v.Date = TConversionBaseDbXML::ConvertirDate(valeur);
      return nullptr;
    case TT::Reel:
      v.Reel = TConversionBaseDbXML::ConvertirReel(valeur);
      return nullptr;
    case TT::Booleen:
      v.Booleen = TConversionBaseDbXML::ConvertirBooleen(valeur);
      return nullptr;
    case TT::Cardinal:
      // A text that is no number converts to -1; raising it to 0 first avoids a cast that would
      // store 4294967295.
      v.Cardinal = static_cast<uint32_t>(std::max(TConversionBaseDbXML::ConvertirEntier(valeur), 0));
      return nullptr;
    case TT::Entier:
      // Keeps the -1 of an invalid text, unlike a Cardinal, so that it can still be told apart
      // from a real 0.
      v.Entier = TConversionBaseDbXML::ConvertirEntier(valeur);
      return nullptr;
    case TT::Lien: {
      TErreurStatut* statut = nullptr;
      // The linked class comes from the record's own family, so the same engine resolves names for
      // each family. A link row that is read from XML must therefore name a class.
      const TClasseArticleSconet& liee = ClasseSconet().Famille().Classe(c.ClasseLiee);
      // Without a base there is nothing to search: the link stays null and no status is given.
      // Otherwise LienErreur decides whether a missing record counts as an error or a warning.
      v.Lien = Base ? TConversionBaseDbXML::TrouverArticle(liee.CleDeRecherche(valeur), liee, c.LienErreur, *Base, statut)
                    : nullptr;
      return statut;
    }
    // A list has no text form; ApresLecture of the listed records fills it.
    case TT::Liste:
      return nullptr;
  }
  return nullptr;
}

// Links this record to the student whose number the enclosing record holds. With tracer set, the
// status of a failed search is traced and a general one returned; otherwise the search status
// itself is returned.
TErreurStatut* TArticleDbSconet::LierEleveParId(bool tracer) {
  // Gives null when there is no parent or when it is of another kind; the search is then skipped
  // and the general status at the end is returned. A parent of the right kind must have the
  // property EleveId, or Valeur throws.
  auto* parent = dynamic_cast<TArticleDbSconet*>(Parent);
  TErreurStatut* statut = nullptr;
  TArticleDbXML* eleve = nullptr;
  if (parent && Base)
    eleve = TConversionBaseDbXML::TrouverArticle(parent->Valeur("EleveId").Texte, ClasseArticleSconet("EleveEleve"),
                                                 false, *Base, statut);
  if (eleve) {
    Valeur("Eleve").Lien = eleve;
    return nullptr;
  }
  if (statut && !tracer) return statut;
  // The status is traced before it is freed, as it cannot be used afterwards, and it is freed even
  // when there is no base to trace it.
  if (statut) {
    if (Base) Base->TracerResultat(statut);
    statut->Free();
  }
  // Reached in both modes when the search gave no student and no status, for example without a
  // parent or a base.
  return CreerStatut(FormaterTexte("%s - Impossible de lier au parent", {Classe.Nom()}), kStatutErreurTracee);
}

// Applies the tie declared in the description. Tests run in order: classes without a tie succeed
// even with no parent, the two ties through the student number make their own checks, and the
// others require a parent.
TErreurStatut* TArticleDbSconet::LierAuParent() {
  const TLiaisonSconet liaison = ClasseSconet().Description.Liaison;
  if (liaison == TLiaisonSconet::Aucune) return nullptr;
  if (liaison == TLiaisonSconet::EleveParIdTrace || liaison == TLiaisonSconet::EleveParIdRendu)
    return LierEleveParId(liaison == TLiaisonSconet::EleveParIdTrace);
  if (!Parent) return CreerStatut(FormaterTexte("%s - Impossible de lier au parent", {Classe.Nom()}), kStatutErreurTracee);
  switch (liaison) {
    case TLiaisonSconet::Structure:
      Valeur("Structure").Lien = Parent;
      // Compares the origins, not the classes themselves, so a parent made by a product's own
      // group class still counts as a group.
      Valeur("EstGroupe").Booleen = Parent->Classe.Origine() == &ClasseSconet().Famille().Classe(
                                                                      ClasseSconet().Famille().ClasseGroupe);
      break;
    case TLiaisonSconet::Parent:
      // A description with this tie must give ProprieteParent: it is turned into a std::string,
      // which a null pointer does not allow.
      Valeur(ClasseSconet().Description.ProprieteParent).Lien = Parent;
      break;
    case TLiaisonSconet::Groupe:
      Valeur("Groupe").Lien = Parent;
      break;
    case TLiaisonSconet::Academie:
      // The number is the academy's position in its table, counted from 1: index 2 gives 3. It
      // stays 0 if there is no base or table, or if the parent is not in the table, so the academy
      // must be added before its establishments are tied.
      if (TTableDbXML* table = Base ? Base->DonnerTable(&Parent->Classe) : nullptr)
        for (int32_t i = 0; i < table->Nombre(); ++i)
          if (table->Article(i) == Parent) Valeur("NumeroAcademie").Cardinal = static_cast<uint32_t>(i + 1);
      break;
    case TLiaisonSconet::Eleve:
      Valeur("Eleve").Lien = Parent;
      break;
    default:
      break;
  }
  return nullptr;
}

TErreurStatut* TArticleDbSconet::ApresLecture() {
  // The enclosing record lists its records of this class (a service its teachers), once this
  // one belongs to its table.
  if (const char* liste = ClasseSconet().Description.ListeParent)
    if (auto* parent = dynamic_cast<TArticleDbSconet*>(Parent); parent && Ligne >= 0)
      parent->Valeur(liste).Liste.push_back(this);
  // From here on, only address records do anything; other classes leave with success, as does an
  // address without a base.
  const TAdressesSconet adresses = ClasseSconet().Description.Adresses;
  if (adresses == TAdressesSconet::Aucune || !Base) return nullptr;
  const bool eleves = adresses == TAdressesSconet::Eleves;
  const TClasseArticleSconet& classe = ClasseArticleSconet(eleves ? "EleveEleve" : "RespPersonne");
  TTableDbXML* table = Base->DonnerTable(&classe);
  if (!table) return nullptr;
  // Every student (or person) naming this address gets it.
  const std::string id = Valeur("AdresseId").Texte;
  // An empty number would match the students or persons that have no address number and give them
  // all this address.
  if (id.empty()) return nullptr;
  // Finds only the records already in the table when the address ends, so students or persons must
  // be read before their addresses; one added later does not get its link here.
  for (TArticleDbXML* article : table->Chercher(table->NumeroIndex(eleves ? "EleveParAdresseId" : "PersonneParAdresseId"), id)) {
    static_cast<TArticleDbSconet*>(article)->Valeur("Adresse").Lien = this;
    // The table is told of each changed record. A refusal is traced and freed, and the loop goes
    // on, so one refused record does not keep the others from their address or make the reading of
    // this one fail.
    if (TErreurStatut* refus = table->Modifier(article)) {
      Base->TracerResultat(refus);
      refus->Free();
    }
  }
  return nullptr;
}

}  // namespace korvale
