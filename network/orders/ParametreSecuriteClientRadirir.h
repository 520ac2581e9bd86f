// Network security parameters of the server: a level from 1 to 4, the two
// blacklist switches and the blacklist's address lists, kept as one line of
// text ("version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;...")
// in a file of the program's folder, applied to the server component's
// blacklist and presence limiter; plus the daily HTML connection log.
//
// Ownership: the blacklist and the limiter belong to the server component;
// this object keeps plain references to them (set once by
// `AttacherProtections`, which must come before any other use).
//
// Failures: a first item other than "version 1.0" stores and writes the text,
// empties the lists, traces the version in the network trace and applies
// nothing else. A level or switch value that is
// not a decimal number throws EConvertError; the items before it have taken
// effect. File failures lose the write silently (the text stays in force).
//
// Thread-safety: main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/system/DateHeure.h"

namespace korvale {

class TClassBlackListageClientRadirir;
class TClassLimitationDemandeDePresence;

// Field splitting of the parameter texts.
class TMethodesConversionChaine {
public:
  // The part of `texte` before the first `separateur`; `texte` keeps what
  // follows it. Without the separator (or with an empty separator, which
  // leaves the text as is) the field is the whole text.
  static std::string ExtraireChamp(std::string& texte, const std::string& separateur);
};

// One item of a parameters text: its kind ("IP", "BOOLEAN", "NiveauSecurite" ...), what follows
// the kind, and that split at ":" (IP: first, second, list name, second list name; BOOLEAN: name,
// value).
struct TItemParametresSecurite {
  std::string Sorte;
  std::string Reste;
  std::string Champs[4];
};
// Calls `lire` with each item after a first item "version 1.0", in order, up to an empty item;
// false, and nothing read, for another first item.
bool ParcourirItemsParametresSecurite(const std::string& texte,
                                      const std::function<void(const TItemParametresSecurite&)>& lire);

// The names of the address lists, by list number (0 is "Erreur").
std::string NomListeSecurite(uint32_t liste);
uint32_t NumeroListeSecurite(const std::string& nom);

class TClassParametreSecuriteClientRadirir {
public:
  TClassParametreSecuriteClientRadirir();

  void AttacherProtections(TClassBlackListageClientRadirir& blacklist,
                           TClassLimitationDemandeDePresence& limiteur);
  void ChargerParametres();
  void AppliquerParametres(const std::string& texte);

  std::string TexteParDefaut() const;
  std::string TexteBooleens() const;
  void AppliquerNiveauBlacklist();
  void AppliquerNiveauPresence();

  std::string TexteSaturations() const;
  std::string TexteAdresses() const;
  std::string TexteIdentifications() const;

  bool JournalActif() const;
  uint32_t IntervalleJournal() const;
  // Appends this tick's section to today's log (header first on a new day).
  void EcrireJournalConnexions();

  // Folder the file and the log live in; the program's folder by default.
  std::string RepertoireBase;
  std::string NomFichier;          // "radirir.txt" in service
  std::string RepertoireJournal;   // "journaux"
  std::string SousRepertoireJournal;  // "connexions_radirir"
  bool GererParInterdiction = true;
  bool FiltrageDesApplications = false;
  int32_t NiveauSecurite = 3;

  const std::string& DonnerTexteParametres() const { return texte_; }
  // Date used to name and head the log; the wall clock by default (tests).
  TDateTime (*Maintenant)() = nullptr;

private:
  std::string CheminFichier() const;
  std::string Repertoire() const;
  void LireIP(const TItemParametresSecurite& item);
  void LireBooleen(const TItemParametresSecurite& item);

  TClassBlackListageClientRadirir* blacklist_ = nullptr;
  TClassLimitationDemandeDePresence* limiteur_ = nullptr;
  std::string texte_;
};

}  // namespace korvale
