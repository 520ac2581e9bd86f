// The file printer: every job becomes one PDF file in a folder, named after
// the job's title made safe (PDFBelcroft.h) with ".pdf"; a name already taken
// gets " (2)", " (3)"... so a job never replaces an earlier one's file.
//
// It takes every paper of FormatsPapier.h, with the same unprintable margins
// for all (none by default), and prints at one resolution (600 dpi by
// default). Copies, collation and quality do not change the file. A file job
// is complete once written: it cannot be cancelled.
// Not thread-safe.
#pragma once

#include "toolkit/print/Imprimante.h"

#include <string>
#include <vector>

namespace korvale {

class TImprimanteFichier : public TImprimante {
 public:
  // dossier: the folder the files go to (created when missing).
  TImprimanteFichier(std::string nom, std::string dossier, TMargesPapier marges = {},
                     int32_t resolution = 600, int16_t papierParDefaut = 9 /* A4 */);

  std::string DonnerNom() const override { return nom_; }
  std::string DonnerPilote() const override { return "PDF"; }
  std::string DonnerPort() const override { return dossier_; }

  bool LireDescription(TDescriptionImprimante& description, std::string& erreur) override;
  bool Envoyer(const std::string& pdf, const std::string& titre, const TModeImprimante& mode,
               const TPapier* papier, int32_t& idTravail, std::string& erreur) override;
  bool Annuler(int32_t idTravail, std::string& erreur) override;

  // The files written, job i+1 at position i.
  const std::vector<std::string>& DonnerFichiers() const { return fichiers_; }

 private:
  std::string nom_, dossier_;
  TMargesPapier marges_;
  int32_t resolution_;
  int16_t papierParDefaut_;
  std::vector<std::string> fichiers_;
};

}  // namespace korvale
