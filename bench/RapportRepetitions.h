#pragma once
// The console reporter of the benchmarks that print a summary table: it keeps every repetition
// of each run (its adjusted real time, in the run's unit) so that the table can give the median
// of the repetitions with their minimum and maximum. `scripts/bench` asks for 5 repetitions; one
// run alone gives one sample, which is then its own median, minimum and maximum.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace korvale::banc {

struct TMesure {
  double Mediane = -1;  // -1: no sample
  double Min = -1;
  double Max = -1;
  bool Existe() const { return Mediane > 0; }
};

class TRapportRepetitions : public benchmark::ConsoleReporter {
 public:
  // `avecArguments`: a run is named by its function name and its arguments ("Lire/articles:10"),
  // else by its function name alone.
  explicit TRapportRepetitions(bool avecArguments) : avecArguments_(avecArguments) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
      const std::string nom = avecArguments_ && !r.run_name.args.empty()
                                  ? r.run_name.function_name + "/" + r.run_name.args
                                  : r.run_name.function_name;
      echantillons_[nom].push_back(r.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }

  TMesure Mesure(const std::string& nom) const {
    const auto it = echantillons_.find(nom);
    if (it == echantillons_.end() || it->second.empty()) return {};
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double mediane = n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {mediane, v.front(), v.back()};
  }
  double Mediane(const std::string& nom) const { return Mesure(nom).Mediane; }
  size_t Repetitions(const std::string& nom) const {
    const auto it = echantillons_.find(nom);
    return it == echantillons_.end() ? 0 : it->second.size();
  }

 private:
  bool avecArguments_;
  std::map<std::string, std::vector<double>> echantillons_;
};

// "12.34 [11.90-13.02]": a figure's median and its range over the repetitions, right-aligned
// in `largeur` characters ("-" when the run gave no sample).
inline std::string FormaterMesure(const TMesure& m, int largeur = 24) {
  char valeur[80] = "-";
  // Two decimals, four below 1 (a small table's run takes a few hundredths of a millisecond).
  if (m.Existe()) {
    const int d = m.Mediane < 1 ? 4 : 2;
    std::snprintf(valeur, sizeof valeur, "%.*f [%.*f-%.*f]", d, m.Mediane, d, m.Min, d, m.Max);
  }
  char texte[128];
  std::snprintf(texte, sizeof texte, "%*s", largeur, valeur);
  return texte;
}

}  // namespace korvale::banc
