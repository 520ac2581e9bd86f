#include "exchange/bases/ConversionFormatImportExport.h"

#include <libxml/tree.h>

#include <charconv>
#include <filesystem>
#include <fstream>

#include "foundation/system/MethodesChaine.h"
#include "foundation/system/UtilitaireXML.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

const TDescriptionFormatImportExport FORMATS[] = {
    {"Matiere", 0, 4,
     "CODE,LIBELLE,LIBELLELONG,EQUIVALENCE",
     "CODE,LIBELLE,LIBELLELONG,EQUIVALENCE"},
    {"Professeur", 1, 18,
     ",CIVILITE,NOM,PRENOM,EMAIL,IDENTIFIANT,MDP,ADRESSE1,ADRESSE2,ADRESSE3,ADRESSE4,VILLE,CP,"
     "TELFIXE,TELPORT,NUMEN,IDENTIFIANTENT,LIBELLEDISCIPLINE",
     "IDENT,CIVILITE,NOM,PRENOM,EMAIL,IDENTIFIANT,MOTDEPASSE,ADRESSE1,ADRESSE2,ADRESSE3,"
     "ADRESSE4,VILLE,CODEPOSTAL,TELFIXE,TELPORT,NUMEN,IDENTIFIANTENT,DISCIPLINE"},
    {"Classe", 2, 10,
     ",NOM,,NIVEAU,NOTATION,PROFPRINC1,PROFPRINC2,BULLETIN,RELEVE,CONSEIL",
     "IDENT,CLASSE,EFFECTIF,NIVEAU,NOTATION,PROFPRINC1,PROFPRINC2,BULLETIN,RELEVE,CONSEIL"},
    {"Groupe", 3, 5,
     ",NOM,CLASSE,,NOTATION",
     "IDENT,GROUPE,CLASSE,EFFECTIF,NOTATION"},
    {"GroupeEleve", 10, 4,
     "NOMELEVE,PRENOMELEVE,DATENAISELEVE,GROUPE",
     nullptr},
    {"Service", 5, 8,
     "LIBELLEMATIERE,SOUSMATIERE,CLASSE,GROUPE,PROFESSEUR,FACULTATIF,,COEFFICIENT",
     "MATIERE,SOUSMATIERE,CLASSE,GROUPE,PROFESSEURS,FACULTATIF,DEVOIR,COEFFICIENT"},
    {"Entreprise", 12, 8,
     ",RAISONSOCIALE,ADRESSE1,ADRESSE2,ADRESSE3,ADRESSE4,CP,VILLE",
     ",ENTREPRISE,ADRESSE1,ADRESSE2,ADRESSE3,ADRESSE4,CODEPOSTAL,VILLE"},
    {"MaitreDeStage", 11, 20,
     ",CIVILITE,NOM,PRENOM,EMAIL,TELPORT,TELFIXE,MDP,IDENTIFIANT,ENTREPRISE.RAISONSOC,"
     "ENTREPRISE.ADRESSE1,ENTREPRISE.ADRESSE2,ENTREPRISE.ADRESSE3,ENTREPRISE.ADRESSE4,"
     "ENTREPRISE.CP,ENTREPRISE.VILLE,ELEVE.NOMELEVE,ELEVE.PRENOMELEVE,ELEVE.DNAISELEVE,"
     "ELEVE.NNAELEVE",
     ",CIVILITE,NOM,PRENOM,EMAIL,TELPORT,TELFIXE,MOTDEPASSE,IDENTIFIANT,ENTREPRISE,ADRESSE1,"
     "ADRESSE2,ADRESSE3,ADRESSE4,CODEPOSTAL,VILLE,,,,"},
    {"Personnel", 13, 18,
     ",CIVILITE,NOM,PRENOM,FONCTION,SANCTION,,EMAIL,IDENTIFIANT,MDP,ADRESSE1,ADRESSE2,ADRESSE3,"
     "ADRESSE4,VILLE,CP,TELFIXE,TELPORT",
     ",CIVILITE,NOM,PRENOM,FONCTION,SANCTION,,EMAIL,IDENTIFIANT,MOTDEPASSE,ADRESSE1,ADRESSE2,"
     "ADRESSE3,ADRESSE4,VILLE,CODEPOSTAL,TELFIXE,TELPORT"},
    {"Inspecteur", 14, 18,
     ",CIVILITE,NOM,PRENOM,,,,EMAIL,IDENTIFIANT,MDP,ADRESSE1,ADRESSE2,ADRESSE3,ADRESSE4,VILLE,"
     "CP,TELFIXE,TELPORT",
     ",CIVILITE,NOM,PRENOM,DISCIPLINE,,,EMAIL,IDENTIFIANT,MOTDEPASSE,ADRESSE1,ADRESSE2,ADRESSE3,"
     "ADRESSE4,VILLE,CODEPOSTAL,TELFIXE,TELPORT"},
    {"Eleve", 4, 92,
     ",NOM,PRENOM,DATENAISS,CLASSE,GROUPE,SEXE,LIEUNAISS,NATIONALITE,,NNA,DATEENTREE,DATESORTIE,"
     "DERNIERETAB,ANNEEPREC.ETABPRECEDENT,FORMATION,ANNEEENCOURS.REDOUBLANT,OPTION1,OPTION2,"
     "OPTION3,OPTION4,OPTION5,OPTION6,ANNEEENCOURS.REGIME,ANNEEENCOURS.STATUT,"
     "ANNEEPREC.DERNFORMATION,ANNEEPREC.DERNCLASSE,RESPONSABLE1.RESP1CIV,RESPONSABLE1.RESP1NOM,"
     "RESPONSABLE1.RESP1PRENOM,RESPONSABLE1.RESP1AD1,RESPONSABLE1.RESP1AD2,RESPONSABLE1.RESP1CP,"
     "RESPONSABLE1.RESP1VILLE,RESPONSABLE1.RESP1EMAIL,RESPONSABLE1.RESP1FIXE,"
     "RESPONSABLE1.RESP1PORTABLE,RESPONSABLE2.RESP2CIV,RESPONSABLE2.RESP2NOM,"
     "RESPONSABLE2.RESP2PRENOM,RESPONSABLE2.RESP2AD1,RESPONSABLE2.RESP2AD2,RESPONSABLE2.RESP2CP,"
     "RESPONSABLE2.RESP2VILLE,RESPONSABLE2.RESP2EMAIL,RESPONSABLE2.RESP2FIXE,"
     "RESPONSABLE2.RESP2PORTABLE,CONTACT1.CONTACT1NOM,CONTACT1.CONTACT1PERSO,"
     "CONTACT1.CONTACT1PROF,CONTACT2.CONTACT2NOM,CONTACT2.CONTACT2PERSO,CONTACT2.CONTACT2PROF,"
     "CONTACT3.CONTACT3NOM,CONTACT3.CONTACT3PERSO,CONTACT3.CONTACT3PROF,RESPONSABLE1.RESP1MDP,"
     "RESPONSABLE2.RESP2MDP,RESPONSABLE1.RESP1LOGIN,RESPONSABLE2.RESP2LOGIN,IDENTIFIANT,MDP,"
     "ANNEEENCOURS.ASSR,ANNEEENCOURS.B2I,IDENTIFIANTENT,RESPONSABLE1.RESP1LOGINENT,"
     "RESPONSABLE2.RESP2LOGINENT,RESPONSABLE1.RESP1BUREAU,RESPONSABLE2.RESP2BUREAU,ENTREPRISE,"
     "RESPONSABLE1.RESP1PAYS,RESPONSABLE2.RESP2PAYS,RESPONSABLE1.RESP1AD3,RESPONSABLE1.RESP1AD4,"
     "RESPONSABLE2.RESP2AD3,RESPONSABLE2.RESP2AD4,PRENOM2,PRENOM3,COORDONNES.ADRESSE1,"
     "COORDONNES.ADRESSE2,COORDONNES.ADRESSE3,COORDONNES.ADRESSE4,COORDONNES.CCP,"
     "COORDONNES.VILLE,COORDONNES.PAYS,COORDONNES.EMAIL,COORDONNES.PORTABLE,,,ANNEEENCOURS.AFPS,"
     "MDS.MDSNOM,MDS.MDSPRENOM",
     "IDENT,NOM,PRENOM,DATENAIS,CLASSE,GROUPE,SEXE,LIEUNAIS,NATIONALITE,MAJEUR,NUMNATIONAL,"
     "DATEENTREE,DATESORTIE,DERNTAB,ETABPRECEDENT,FORMATION,REDOUBLANT,OPTION1,OPTION2,OPTION3,"
     "OPTION4,OPTION5,OPTION6,REGIME,STATUT,DERNFOR,DERNCLASSE,CIVRESP1,NOMRESP1,PRENOMRESP1,"
     "AD1RESP1,AD2RESP1,CPRESP1,VILLERESP1,EMAILRESP1,TELFRESP1,TELPRESP1,CIVRESP2,NOMRESP2,"
     "PRENOMRESP2,AD1RESP2,AD2RESP2,CPRESP2,VILLERESP2,EMAILRESP2,TELFRESP2,TELPRESP2,"
     "CONTACT1NOM,CONTACT1TELPER,CONTACT1TELPRO,CONTACT2NOM,CONTACT2TELPER,CONTACT2TELPRO,"
     "CONTACT3NOM,CONTACT3TELPER,CONTACT3TELPRO,MOTDEPASSERESP1,MOTDEPASSERESP2,LOGINRESP1,"
     "LOGINRESP2,IDENTIFIANT,MOTDEPASSE,ASSR,B2I,IDENTIFIANTENT,LOGINENTRESP1,LOGINENTRESP2,"
     "TELBRESP1,TELBRESP2,ENTREPRISE,PAYSRESP1,PAYSRESP2,AD3RESP1,AD4RESP1,AD3RESP2,AD4RESP2,"
     "PRENOM2,PRENOM3,ADRESSE1,ADRESSE2,ADRESSE3,ADRESSE4,CODEPOSPTAL,VILLE,PAYS,EMAIL,"
     "TELEPHONE,,,AFPS,MDSNOM,MDSPRENOM"},
    {"Responsable", 9, 18,
     nullptr,
     ",CIVILITE,NOM,PRENOM,ADRESSE1,ADRESSE2,CODEPOSTAL,VILLE,EMAIL,TELPORT,TELFIXE,MOTDEPASSE,"
     "IDENTIFIANT,IDENTIFIANTENT,TELBUREAU,PAYS,ADRESSE3,ADRESSE4"},
    {"Absence", 15, 11,
     nullptr,
     ",NOM,PRENOM,CLASSE,MOTIF,DATEDEBUT,HEUREDEBUT,DATEFIN,HEUREFIN,DJ,REGLE"},
    {"AbsenceRepas", 16, 7,
     nullptr,
     ",NOM,PRENOM,CLASSE,GENRE,DATE,REGLE"},
    {"Retard", 17, 9,
     nullptr,
     ",NOM,PRENOM,CLASSE,MOTIF,DATE,HEURE,DUREE,REGLE"},
    {"Dispense", 18, 8,
     nullptr,
     ",NOM,PRENOM,CLASSE,MATIERE,DEBUT,FIN,COMMENTAIRE"},
    {"Infirmerie", 20, 8,
     nullptr,
     ",NOM,PRENOM,CLASSE,DATE,DUREE,,ACCOMPAGNATEUR"},
    {"Orientation", 7, 10,
     nullptr,
     "NOM,PRENOM,NIVEAU,CLASSE,ORIENTATION,PASSAGE,SPECIALITE,OPTION,ETABLISSEMENT,ZONE"},
    {"Sequence", 8, 3,
     nullptr,
     "NUMERO,HEUREDEBUT,HEUREFIN"},
    {"CahierDeTexte", 19, 11,
     nullptr,
     "DATE,HORAIRE,MATIERE,PROFESSEURS,CLASSE,GROUPE,TITRE,CATEGORIE,CONTENU,TAF,DJ"},
};

std::string Majuscules(const std::string& texte) { return TMethodesChaine::EnMajuscules(texte); }

// The settings of the general section, in the old file and in the tree.
constexpr const char* kGeneral = "GENERAL";
constexpr const char* kAvecEntete = "AVECENTETE";
constexpr const char* kSeparateur = "SEPARATEUR";
constexpr const char* kSeparateurGroupe = "SEPARATEURGROUPE";

}  // namespace

std::span<const TDescriptionFormatImportExport> DescriptionsFormatsImportExport() { return FORMATS; }

namespace {
const char* Racine(bool estImport) { return estImport ? "IMPORT_KORVALE" : "EXPORT_KORVALE"; }
}  // namespace

bool EnregistrerFormatImportExport(const TProprietes& arbre, const std::string& chemin, bool estImport) {
  TDocumentXML document;
  document.Autonome = true;
  TSauvegardeurXML::Sauver(arbre, TUtilitaireXML::CreerDocument(document, Racine(estImport), "1.0", "UTF-8"));
  return document.Enregistrer(chemin);
}

TErreurStatut* ChargerFormatImportExport(const std::string& chemin, TProprietes& arbre, bool estImport) {
  TDocumentXML document;
  if (TErreurStatut* statut = TUtilitaireXML::ChargerFichier(chemin, document, nullptr)) return statut;
  const xmlNode* racine = document.Racine();
  const auto refus = [&] {
    return new TErreurStatut("Le fichier " + chemin + " n'est pas un format " + (estImport ? "d'import" : "d'export"),
                             TUtilitaireXML::STATUT_ERREUR);
  };
  if (racine == nullptr || xmlStrcmp(racine->name, reinterpret_cast<const xmlChar*>(Racine(estImport))) != 0)
    return refus();
  TProprietes lu;
  try {
    TSauvegardeurXML::Charger(lu, document.Racine());
  } catch (const std::exception&) {
    return refus();
  }
  arbre.Vider();
  for (int32_t i = 0; i < lu.DonnerNombre(); ++i) {
    std::string nom;
    TypeValeurProp valeur;
    lu.DonnerPropriete(i, nom, valeur);
    arbre.Ajouter(nom, valeur);
  }
  return nullptr;
}

std::vector<std::string> NomsChampsFormat(const TDescriptionFormatImportExport& kind, bool estImport) {
  const char* liste = estImport ? kind.ChampsImport : kind.ChampsExport;
  std::vector<std::string> noms;
  if (liste == nullptr) return noms;
  const std::string texte = liste;
  size_t debut = 0;
  for (;;) {
    const size_t virgule = texte.find(',', debut);
    noms.push_back(texte.substr(debut, virgule == std::string::npos ? std::string::npos : virgule - debut));
    if (virgule == std::string::npos) break;
    debut = virgule + 1;
  }
  return noms;
}

// --- Sectioned settings file ---

bool TFichierSections::Charger(const std::string& nomFichier) {
  sections_.clear();
  std::ifstream fichier(nomFichier, std::ios::binary);
  if (!fichier) return false;
  std::map<std::string, std::string>* section = nullptr;
  std::string ligne;
  while (std::getline(fichier, ligne)) {
    const std::string texte = TMethodesChaine::Rogner(ligne);
    if (texte.empty() || texte[0] == ';') continue;
    if (texte.front() == '[') {
      const size_t fin = texte.find(']');
      section = &sections_[Majuscules(TMethodesChaine::Rogner(texte.substr(1, fin == std::string::npos ? std::string::npos : fin - 1)))];
      continue;
    }
    const size_t egal = texte.find('=');
    if (section == nullptr || egal == std::string::npos) continue;
    section->emplace(Majuscules(TMethodesChaine::Rogner(texte.substr(0, egal))), TMethodesChaine::Rogner(texte.substr(egal + 1)));
  }
  return !fichier.bad();
}

bool TFichierSections::ExisteSection(const std::string& section) const { return sections_.contains(Majuscules(section)); }

const std::string* TFichierSections::Valeur(const std::string& section, const std::string& cle) const {
  const auto s = sections_.find(Majuscules(section));
  if (s == sections_.end()) return nullptr;
  const auto v = s->second.find(Majuscules(cle));
  return v == s->second.end() ? nullptr : &v->second;
}

std::string TFichierSections::LireChaine(const std::string& section, const std::string& cle,
                                         const std::string& defaut) const {
  const std::string* valeur = Valeur(section, cle);
  return valeur != nullptr ? *valeur : defaut;
}

int32_t TFichierSections::LireEntier(const std::string& section, const std::string& cle, int32_t defaut) const {
  const std::string* valeur = Valeur(section, cle);
  if (valeur == nullptr) return defaut;
  int32_t n = 0;
  const auto [fin, erreur] = std::from_chars(valeur->data(), valeur->data() + valeur->size(), n);
  return erreur == std::errc() && fin == valeur->data() + valeur->size() ? n : defaut;
}

bool TFichierSections::LireBooleen(const std::string& section, const std::string& cle, bool defaut) const {
  return LireEntier(section, cle, defaut ? 1 : 0) != 0;
}

// --- One kind ---

TConversionImportExport::TConversionImportExport(std::string nomSection, bool estImport,
                                                 std::vector<std::string> nomsChamps, int32_t nombreCles,
                                                 int32_t numeroGroupe)
    : nomSection_(std::move(nomSection)),
      estImport_(estImport),
      nomsChamps_(std::move(nomsChamps)),
      nombreCles_(nombreCles),
      numeroGroupe_(numeroGroupe) {}

void TConversionImportExport::Convertir(const TFichierSections& fichier, TProprietes& arbre) const {
  const std::string section = "Groupe" + std::to_string(numeroGroupe_);
  if (!fichier.ExisteSection(section)) return;
  auto sousArbre = std::make_shared<TProprietes>();
  // Export columns close up over the keys that no longer name a field.
  int32_t sautes = 1;
  for (int32_t k = 1; k <= nombreCles_; ++k) {
    const int32_t colonne = fichier.LireEntier(section, "Col" + std::to_string(k) + "_0", 0);
    if (colonne <= 0 || static_cast<size_t>(k) > nomsChamps_.size()) continue;
    const std::string& nom = nomsChamps_[static_cast<size_t>(k - 1)];
    if (nom.empty()) {
      ++sautes;
      continue;
    }
    const std::string entree = estImport_ ? std::to_string(colonne) : nom;
    if (sousArbre->Existe(entree)) continue;
    sousArbre->Ajouter(entree, estImport_ ? CreerValeurPropChaine(nom) : CreerValeurPropEntier(colonne - sautes));
  }
  if (sousArbre->DonnerNombre() > 0) arbre.Ajouter(nomSection_, CreerValeurPropProprietes(sousArbre));
}

// --- The old file ---

TConversionFormatImportExport::TConversionFormatImportExport(std::string nomFichier, bool estImport)
    : nomFichier_(std::move(nomFichier)), estImport_(estImport) {
  auto fichier = std::make_unique<TFichierSections>();
  if (fichier->Charger(nomFichier_))
    fichier_ = std::move(fichier);
  else
    AfficherMessage(true, "Impossible d'ouvrir le fichier " + nomFichier_, "", kmInformation, bmOk);
}

bool TConversionFormatImportExport::Convertir() {
  if (!fichier_) return false;
  if (fichier_->ExisteSection(kGeneral)) {
    auto general = std::make_shared<TProprietes>();
    general->Ajouter(kAvecEntete, CreerValeurPropBooleen(fichier_->LireBooleen(kGeneral, kAvecEntete, true)));
    general->Ajouter(kSeparateur, CreerValeurPropEntier(fichier_->LireEntier(kGeneral, kSeparateur, 9)));
    const std::string separateur = fichier_->LireChaine(kGeneral, kSeparateurGroupe, " ");
    general->Ajouter(kSeparateurGroupe, CreerValeurPropChaine(separateur.empty() ? std::string() : separateur.substr(0, 1)));
    arbre_.Ajouter(kGeneral, CreerValeurPropProprietes(general));
  }
  for (const TDescriptionFormatImportExport& kind : FORMATS) {
    std::vector<std::string> noms = NomsChampsFormat(kind, estImport_);
    if (noms.empty()) continue;
    const std::string nom = std::string(estImport_ ? "TImportASCII" : "TExportASCII") + kind.Nom;
    TConversionImportExport(nom, estImport_, std::move(noms), kind.NombreCles, kind.Groupe).Convertir(*fichier_, arbre_);
  }
  return arbre_.DonnerNombre() > 0;
}

std::string TConversionFormatImportExport::NomFichierXML(const std::string& nomFichier, bool estImport) {
  const std::filesystem::path chemin(nomFichier);
  std::string nom = chemin.stem().string();
  if (estImport && nom.find("Imp") == std::string::npos) nom += "_Import";
  if (!estImport && nom.find("Exp") == std::string::npos) nom += "_Export";
  return (chemin.parent_path() / (nom + ".XML")).string();
}

void TConversionFormatImportExport::EnregistrerXML(std::string& nomFichierXML) {
  if (!fichier_) return;
  nomFichierXML.clear();
  const std::string chemin = NomFichierXML(nomFichier_, estImport_);
  try {
    if (!EnregistrerFormatImportExport(arbre_, chemin, estImport_)) {
      AfficherMessage(true, "Impossible d'\xE9" "crire le fichier " + chemin, "", kmInformation, bmOk);
      return;
    }
  } catch (const std::exception& e) {
    AfficherMessage(true, e.what(), "", kmInformation, bmOk);
    return;
  }
  nomFichierXML = chemin;
}

}  // namespace korvale
