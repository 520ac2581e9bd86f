#pragma once
// BaseDbXMLSconet: the seven SCONET "BEE" file kinds and the SCONET import base.
//
// - The file kinds are one table (`DescriptionsFichiersSconet`): root element, schema, whether
//   the file takes part in the same-establishment check, whether it must hold addresses, and
//   the tables it declares (element, kind, record class). Every file also declares its root
//   (kind 1), "DONNEES" (container) and "PARAMETRES" (the `Parametres` record, kind 7).
// - `TBaseDbXMLSconet` reads the files in the fixed order geography, establishments, common,
//   nomenclatures, structures, students, guardians (whatever order they were chosen in) into the
//   41 tables, in transfer order. The folder is remembered under the session value "Import
//   Sconet". Before any transfer every file of the checked kinds must name the same UAJ
//   ("Tous les fichiers ne concernent pas le m\xEAme \xE9tablissement !", code 4).
// - Temporary folders (archives unpacked by the file window) are deleted when the reading ends,
//   whichever way it ends, and at the latest with the base.
// - `TrouverInfosFichier` reads only the head of a file (its root, UAJ and export date; for the
//   guardians' file, up to its first address) to recognise it before the import.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/national/ArticlesSconet.h"
#include "exchange/national/BaseDbXML.h"
#include "exchange/national/BaseDbXMLFamille.h"
#include "exchange/national/UtilitairesSAX.h"

namespace korvale {

struct TTableFichierSconet {
  const char* Element;
  TGenreNoeud Genre;
  const char* Classe;  // record class without the prefix
};

struct TDescriptionFichierSconet {
  const char* Classe;  // "TFichierXMLSconetEleve" ...
  const char* Racine;
  const char* Schema;
  bool ControleEtablissement;
  bool AdressesObligatoires;
  std::vector<TTableFichierSconet> Tables;
};

// The seven kinds, in reading order.
const std::vector<TDescriptionFichierSconet>& DescriptionsFichiersSconet();

class TFichierXMLSconet : public TFichierXML {
 public:
  explicit TFichierXMLSconet(const TDescriptionFichierSconet& description);
  void DeclarerAssociations(TDbXMLReader& lecteur) const override;
  // The folder the user found the file in (`CheminOrigine`), else the file's own.
  std::string DonnerDossier() const override;
  const TDescriptionFichierSconet& Description;
  bool ControleEtablissement = false, AdressesObligatoires = false;
  TDateTime DateExport = 0;
  std::string UAJ, CheminOrigine;
};

struct TInfosFichierSconet {
  std::string Racine, UAJ;
  TDateTime DateExport = 0;
  bool AdressesTrouvees = false;
};

// Reads the head of a file for `TrouverInfosFichier`.
class TTrouveInfosSconet : public TTraitementSax {
  KORVALE_CLASSE(TTrouveInfosSconet, TTraitementSax)
  explicit TTrouveInfosSconet(const std::vector<const TDescriptionFichierSconet*>& fichiers) : fichiers_(fichiers) {}
  void DebutElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie,
                    const TAttributsSax& attributs) override;
  void FinElement(const std::string& uri, const std::string& nomLocal, const std::string& nomQualifie) override;
  void Caracteres(const std::string& texte) override;
  TInfosFichierSconet Infos;

 private:
  const std::vector<const TDescriptionFichierSconet*>& fichiers_;
  std::string courant_;
  bool adressesObligatoires_ = false;
  bool dansAdresse_ = false;  // inside an "ADRESSE" element of a file that must hold addresses
};

class TBaseDbXMLSconet : public TBaseDbXMLFamille {
  KORVALE_CLASSE(TBaseDbXMLSconet, TBaseDbXMLFamille)
  TBaseDbXMLSconet();
  ~TBaseDbXMLSconet() override;

  std::vector<std::unique_ptr<TFichierXML>> DeclarerFichiers() override;
  void TerminerLecture() override;
  TErreurStatut* LireFichiers(bool& annule) override;
  TErreurStatut* VerifierAvantTransfert() override;

  // The two options of the file window: students new to the base are created, known ones updated.
  bool ImporterNouveauxEleves = true, MettreAJourEleves = true;

  void AjouterDossierTemporaire(const std::string& dossier) { dossiersTemporaires_.push_back(dossier); }
  const std::vector<std::string>& DossiersTemporaires() const { return dossiersTemporaires_; }

  // True when a reader was available (whether or not the file could be read); False with
  // `erreur` set otherwise.
  static bool TrouverInfosFichier(const std::string& nomFichier,
                                  const std::vector<const TDescriptionFichierSconet*>& fichiers,
                                  TInfosFichierSconet& infos, std::string& erreur, TLecteurXML* lecteur = nullptr);

 private:
  void SupprimerDossiersTemporaires();
  std::vector<std::string> dossiersTemporaires_;
};

}  // namespace korvale
