#pragma once
// The SMS launched from school-life records (checked rows of the attendance grid, selected
// punishments or sanctions): the table of SMS types to send with their counts, what the launch
// form shows, and the sending grouped by student and type.
//
// - Each row carries its student and its SMS type (0: none). The user picks a type for the rows
//   without one, or, on the attendance grid, one type for every row.
// - A student gets one SMS per guardian person and per type, however many of his rows share it.
// - What marks the records (their SMS type, the SMS-sent state, the follow-ups) is done by the
//   caller once the gateway took the SMS (`apresSucces`): a failed sending leaves every record as
//   it was and removes the sent-SMS records of the sending.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/BaseRegistre.h"

namespace korvale {

struct TLigneLancementSMS {
  uint32_t Eleve = 0;
  uint32_t SMSType = 0;  // record number of its SMS type, 0: none
  uint32_t Ident = 0;    // the caller's row or record
};

// An entry of the launch table: one per SMS type to send, the entry without type first.
struct TEntreeLancementSMS {
  std::string Libelle;    // the type's label (20), or "EcnLancementPublipostageAChoisir" for rows without
  std::string Categorie;  // the type's category label (30), empty without type
  uint32_t SMSType = 0;
  uint32_t Eleve = 0;     // the student of the first row counted
  uint32_t Nombre = 0;
};

struct TChoixLancementSMS {
  bool TypeDefini = true;         // send each row's own type ("RBSMSTypeDefini")
  uint32_t TypePourSansType = 0;  // chosen for the rows without type
  uint32_t TypePourTous = 0;      // chosen for every row ("RBSMSTypeADefinir")
};

// The entries of the rows, ordered by type then label (the entry without type first); the
// entry without type carries the chosen type's label once one is chosen.
std::vector<TEntreeLancementSMS> ConstruireTypesSMSLancement(const std::vector<TLigneLancementSMS>& lignes,
                                                             uint32_t typePourSansType = 0);

struct TAffichageLancementSMS {
  bool TypeADefinirVisible = true;  // the second choice and its labels
  bool ListeVisible = true;         // the list, else the comment and the type box
  bool Envoyable = false;
};
TAffichageLancementSMS ActualiserLancementSMS(const std::vector<TEntreeLancementSMS>& entrees,
                                              const TChoixLancementSMS& choix);

// The type a row is sent with (0: not sent).
uint32_t TypeAEnvoyer(const TLigneLancementSMS& ligne, const TChoixLancementSMS& choix);

// One student's SMS of one type: his rows and the guardian persons reached (1 and / or 2).
struct TGroupeLancementSMS {
  uint32_t Eleve = 0;
  uint32_t SMSType = 0;
  std::vector<uint32_t> Lignes;  // the rows' `Ident`
  std::vector<int32_t> Personnes;
};

// The establishment number is set, else the message and false.
bool VerifierNumeroEtablissementSMS();

// Composes and creates every student's SMS (one per type), sends them, and on success gives the
// groups that went to `apresSucces`. Rows without a type to send are left out. True when sent.
bool EnvoyerSMSLancement(const std::vector<TLigneLancementSMS>& lignes, const TChoixLancementSMS& choix,
                         const std::function<void(const std::vector<TGroupeLancementSMS>& groupes)>& apresSucces,
                         TBaseRegistre& registre = DonnerBaseRegistre());

}  // namespace korvale
