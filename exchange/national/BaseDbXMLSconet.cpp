/*
 * Describes the SCONET export files, recognises one from its head and controls the import of a set
 * of them. One static table holds each kind's root, schema, flags and record tables; the file
 * objects refer to it and declare their associations to the XML reader from it. The head reader is
 * a SAX handler that stops the parse once it knows enough. The import base runs the inherited
 * reading, compares the establishments named in the parameter records before the transfer, and
 * keeps a list of temporary folders that it clears from several exits.
 */
#include "exchange/national/BaseDbXMLSconet.h"

#include <algorithm>
#include <filesystem>

#include "exchange/national/ConversionBaseDbXML.h"
#include "exchange/national/DbXMLReader.h"

namespace korvale {

namespace {

constexpr const char* kValeurSessionSconet = "Import Sconet";

// The two booleans of each entry are `ControleEtablissement`, then `AdressesObligatoires`. Entry
// order is the order in which `DeclarerFichiers` creates the files. An element name may recur with
// another class ("BOURSES" gives `NomencBourse` or `EleveBourse`), since each file declares only
// its own tables.
std::vector<TDescriptionFichierSconet> CreerFichiersSconet() {
  return {
      {"TFichierXMLSconetGeographie", "BEE_GEOGRAPHIQUE", "BEE_Geographique.xsd", false, false,
       {{"PAYS_NATIONALITES", gnTable, "GeoPaysNationalite"},
        {"DEPARTEMENTS", gnTable, "GeoDepartement"},
        {"COMMUNES", gnTable, "GeoCommune"}}},
      {"TFichierXMLSconetEtablissement", "BEE_ETABLISSEMENTS", "BEE_Etablissement.xsd", false, false,
       {{"ACADEMIES", gnTable, "EtabmtAcademie"}, {"ETABLISSEMENTS", gnTable, "EtabmtEtablissement"}}},
      {"TFichierXMLSconetCommun", "BEE_COMMUN", "BEE_Commun.xsd", true, false,
       {{"UAJ", gnTableArticle, "CommunUAJ"},
        {"ANNEE_SCOLAIRE", gnTableArticle, "CommunAnneeScolaire"},
        {"PERIODES_PEDAGOGIQUES", gnTable, "CommunPeriodePedagogique"},
        {"CALENDRIERS_FERMETURES", gnTable, "CommunCalendrierFermeture"}}},
      {"TFichierXMLSconetNomenclature", "BEE_NOMENCLATURES", "BEE_Nomenclature.xsd", true, false,
       {{"MEFS", gnTable, "NomencMEF"},
        {"MATIERES", gnTable, "NomencMatiere"},
        {"PROGRAMMES", gnTable, "NomencProgramme"},
        {"OPTIONS_OBLIGATOIRES", gnTable, "NomencOptionObligatoire"},
        {"MODALITES_ELECTION", gnTable, "NomencModaliteElection"},
        {"REGIMES", gnTable, "NomencRegime"},
        {"LIENS_PARENTE", gnTable, "NomencLienParente"},
        {"BOURSES", gnTable, "NomencBourse"},
        {"PROFESSIONS", gnTable, "NomencProfession"},
        {"SITUATIONS_EMPLOI", gnTable, "NomencSituationEmploi"},
        {"PCS_SITUATIONS_EMPLOI", gnTable, "NomencPCSSituation"},
        {"PROVENANCES", gnTable, "NomencProvenance"},
        {"MOTIFS_SORTIE", gnTable, "NomencMotifSortie"},
        {"STATUTS_ELEVE", gnTable, "NomencStatutEleve"},
        {"CONTRATS", gnTable, "NomencContrat"},
        {"TYPES_ETABLISSEMENT", gnTable, "NomencTypeEtablissement"}}},
      {"TFichierXMLSconetStructures", "BEE_STRUCTURES", "BEE_Structure.xsd", true, false,
       {{"DIVISIONS", gnTable, "StructDivision"},
        {"MEFS_APPARTENANCE", gnTable, "StructMEFAppartenace"},
        {"GROUPES", gnTable, "StructGroupe"},
        {"DIVISIONS_APPARTENANCE", gnTable, "StructDivisionsAppartenance"}}},
      {"TFichierXMLSconetEleve", "BEE_ELEVES", "BEE_Eleve.xsd", true, false,
       {{"ELEVES", gnTable, "EleveEleve"},
        {"OPTIONS", gnTable, "EleveOption"},
        {"STRUCTURES", gnTable, "EleveStructuresEleve"},
        {"BOURSES", gnTable, "EleveBourse"},
        {"ADRESSES", gnTable, "EleveAdresse"}}},
      {"TFichierXMLSconetResponsable", "BEE_RESPONSABLES", "BEE_Responsable.xsd", true, true,
       {{"PERSONNES", gnTable, "RespPersonne"},
        {"RESPONSABLES", gnTable, "RespResponsableEleve"},
        {"ADRESSES", gnTable, "RespAdresse"}}},
  };
}

// The size test must come first: `std::equal` is given no end for `b` and would read past a
// shorter one. The casts keep bytes above 127 from reaching `std::tolower` as negative values,
// which is undefined.
bool MemeTexteSansCasseSconet(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Built on the first call and kept until the program ends. `TFichierXMLSconet` holds a reference
// to its entry and callers pass pointers to entries, so the vector must stay unchanged.
const std::vector<TDescriptionFichierSconet>& DescriptionsFichiersSconet() {
  static const std::vector<TDescriptionFichierSconet> fichiers = CreerFichiersSconet();
  return fichiers;
}

TFichierXMLSconet::TFichierXMLSconet(const TDescriptionFichierSconet& description)
    : Description(description),
      ControleEtablissement(description.ControleEtablissement),
      AdressesObligatoires(description.AdressesObligatoires) {
  Racine = description.Racine;
  NomSchema = description.Schema;
}

void TFichierXMLSconet::DeclarerAssociations(TDbXMLReader& lecteur) const {
  lecteur.AjouterAssociation(Description.Racine, gnRacine);
  lecteur.AjouterAssociation("DONNEES", gnConteneur);
  lecteur.AjouterAssociation("PARAMETRES", gnTableArticle, &ClasseArticleSconet("Parametres"));
  for (const TTableFichierSconet& t : Description.Tables)
    lecteur.AjouterAssociation(t.Element, t.Genre, &ClasseArticleSconet(t.Classe));
}

// With an origin of "import/eleves.zip" the result is "import/"; a bare "eleves.zip" has no parent
// and gives an empty string, without the slash.
std::string TFichierXMLSconet::DonnerDossier() const {
  if (CheminOrigine.empty()) return TFichierXML::DonnerDossier();
  const std::filesystem::path dossier = std::filesystem::path(CheminOrigine).parent_path();
  return dossier.empty() ? std::string() : dossier.string() + "/";
}

void TTrouveInfosSconet::DebutElement(const std::string& uri, const std::string& nomLocal,
                                      const std::string& nomQualifie, const TAttributsSax& attributs) {
  TTraitementSax::DebutElement(uri, nomLocal, nomQualifie, attributs);
  courant_ = nomLocal;
  // An address written as its lines (an element inside "ADRESSE") is an address as much as one
  // written as text.
  if (dansAdresse_) {
    Infos.AdressesTrouvees = true;
    return InterrompreAnalyse();
  }
  // Only arms the flag: the next start tag, if it comes before an end tag, proves that the address
  // has content. An empty "ADRESSE" is disarmed by `FinElement` and does not count as found.
  if (adressesObligatoires_ && nomLocal == "ADRESSE") dansAdresse_ = true;
  if (!Infos.Racine.empty()) return;
  // Recorded before the lookup, so the caller learns the root's name even when it belongs to none
  // of the kinds it asked for. Later elements leave at the test above.
  Infos.Racine = nomLocal;
  const auto it = std::find_if(fichiers_.begin(), fichiers_.end(),
                               [&nomLocal](const TDescriptionFichierSconet* f) { return nomLocal == f->Racine; });
  if (it == fichiers_.end()) return InterrompreAnalyse();
  adressesObligatoires_ = (*it)->AdressesObligatoires;
}

void TTrouveInfosSconet::FinElement(const std::string& uri, const std::string& nomLocal,
                                    const std::string& nomQualifie) {
  TTraitementSax::FinElement(uri, nomLocal, nomQualifie);
  dansAdresse_ = false;
  // Text between this end tag and the next start tag, such as indentation, belongs to no element
  // and is then ignored by `Caracteres`.
  courant_.clear();
}

void TTrouveInfosSconet::Caracteres(const std::string& texte) {
  // Only the first chunk after a start tag counts.
  if (courant_.empty()) return;
  if (courant_ == "UAJ") {
    Infos.UAJ = texte;
  } else if (courant_ == "DATE_EXPORT") {
    Infos.DateExport = TConversionBaseDbXML::ConvertirDate(texte);
    // Without mandatory addresses nothing after the date is needed, so a UAJ is picked up only if
    // it comes before it. A guardians' file goes on to its first address.
    if (!adressesObligatoires_) InterrompreAnalyse();
  } else if (adressesObligatoires_ && courant_ == "ADRESSE") {
    Infos.AdressesTrouvees = true;
    InterrompreAnalyse();
  }
  courant_.clear();
}

TBaseDbXMLSconet::TBaseDbXMLSconet() : TBaseDbXMLFamille(FamilleArticlesSconet(), kValeurSessionSconet) {}

TBaseDbXMLSconet::~TBaseDbXMLSconet() { SupprimerDossiersTemporaires(); }

std::vector<std::unique_ptr<TFichierXML>> TBaseDbXMLSconet::DeclarerFichiers() {
  std::vector<std::unique_ptr<TFichierXML>> fichiers;
  for (const TDescriptionFichierSconet& d : DescriptionsFichiersSconet())
    fichiers.push_back(std::make_unique<TFichierXMLSconet>(d));
  return fichiers;
}

void TBaseDbXMLSconet::SupprimerDossiersTemporaires() {
  // Runs from destructors, where an exception could end the program, hence the error code
  // overloads. A folder that cannot be removed is dropped from the list and not retried; clearing
  // the list makes repeated calls harmless.
  for (const std::string& dossier : dossiersTemporaires_) {
    std::error_code erreur;
    if (std::filesystem::is_directory(dossier, erreur)) std::filesystem::remove_all(dossier, erreur);
  }
  dossiersTemporaires_.clear();
}

void TBaseDbXMLSconet::TerminerLecture() { SupprimerDossiersTemporaires(); }

TErreurStatut* TBaseDbXMLSconet::LireFichiers(bool& annule) {
  // The unpacked archives go whichever way the reading ends (a missing file and a cancellation
  // skip `TerminerLecture`).
  struct TNettoyage {
    TBaseDbXMLSconet& base;
    ~TNettoyage() { base.SupprimerDossiersTemporaires(); }
  } nettoyage{*this};
  return TBaseDbXML::LireFichiers(annule);
}

// A null result lets the transfer go on. The inherited check comes first and its refusal wins;
// without a `Parametres` table there is nothing to compare.
TErreurStatut* TBaseDbXMLSconet::VerifierAvantTransfert() {
  if (TErreurStatut* statut = TBaseDbXML::VerifierAvantTransfert()) return statut;
  const TClasseArticleSconet& classe = ClasseArticleSconet("Parametres");
  TTableDbXML* table = DonnerTable(&classe);
  if (!table) return nullptr;
  bool premier = true;
  std::string reference;
  for (int32_t i = 0; i < table->Nombre(); ++i) {
    const auto& parametres = static_cast<const TArticleDbSconet&>(*table->Article(i));
    const std::string racine = parametres.Valeur("NoeudRacineParam").Texte;
    const TFichierXMLSconet* fichier = nullptr;
    for (const auto& f : Fichiers())
      if (MemeTexteSansCasseSconet(f->Racine, racine)) {
        fichier = dynamic_cast<const TFichierXMLSconet*>(f.get());
        break;
      }
    // Parameter records whose root matches no declared file, or a kind exempt from the check, are
    // skipped. A geography file naming another UAJ than the students' file therefore does not
    // block the import.
    if (!fichier || !fichier->ControleEtablissement) continue;
    const std::string& uaj = parametres.Valeur("ParametresUAJ").Texte;
    // A flag rather than an empty `reference` marks the first record, so an empty UAJ there is a
    // value like another. UAJs "A", "A", "B" from checked files fail at the third.
    if (premier) {
      reference = uaj;
      premier = false;
    } else if (uaj != reference) {
      return CreerStatut("Tous les fichiers ne concernent pas le m\xEAme \xE9tablissement !", kStatutErreur);
    }
  }
  return nullptr;
}

// `infos` is reset first, so nothing remains from an earlier file. True does not mean that the
// file was recognised: after a failed parse `infos` holds what was gathered until then, perhaps an
// empty `Racine`. A reader passed in is used as is; otherwise one is created for this call.
bool TBaseDbXMLSconet::TrouverInfosFichier(const std::string& nomFichier,
                                           const std::vector<const TDescriptionFichierSconet*>& fichiers,
                                           TInfosFichierSconet& infos, std::string& erreur, TLecteurXML* lecteur) {
  infos = {};
  TPossede<TLecteurXML> propre;
  if (!lecteur) {
    propre = TUtilitairesSAX::DonnerLecteurXML(TUtilitairesSAX::kVendeurGenerique, erreur);
    if (!propre) return false;
    lecteur = propre.get();
  }
  TPossede<TGestionnaireErreurSax> erreurs(Creer<TGestionnaireErreurSax>());
  TPossede<TTrouveInfosSconet> trouve(Creer<TTrouveInfosSconet>(fichiers));
  lecteur->DefinirGestionnaireErreur(erreurs.get());
  lecteur->DefinirGestionnaireContenu(trouve.get());
  try {
    lecteur->Analyser(nomFichier);
  } catch (const Exception&) {
    // The stop after the head, or a file that could not be read further.
  }
  // Both handlers die when this method returns, while a reader passed in by the caller lives on,
  // so it must not keep pointers to them.
  lecteur->DefinirGestionnaireContenu(nullptr);
  lecteur->DefinirGestionnaireErreur(nullptr);
  infos = trouve->Infos;
  return true;
}

}  // namespace korvale
