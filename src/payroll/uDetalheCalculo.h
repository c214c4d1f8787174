#pragma once
// The columns every calculation memory (the slip's detail rows of a vacation, a 13th, an advance...) shares,
// in the order of the stored detail rows, and the pay item's register columns each row repeats.

#include "platform/Variant.h"

#include <memory>
#include <vector>

namespace folha {

class TDAOFactory;
class TVerbaCalc;

namespace detalhe_calculo {

struct TColuna {
    const char *Nome;
    VarType Tipo;
    int Tamanho;
};

//! The shared columns; a kind inserts its own key columns or changes a type before making its set.
std::vector<TColuna> Colunas();

//! Places prNovas right after the column named prDepoisDe.
void InsereDepois(std::vector<TColuna> &prColunas, const char *prDepoisDe, const std::vector<TColuna> &prNovas);

//! Gives the column of prNova's name prNova's type and size.
void Troca(std::vector<TColuna> &prColunas, const TColuna &prNova);

//! The frozen flags (BDIGN...) kept as the texts "True"/"False" the stored rows of some kinds hold.
void FlagsComoTexto(std::vector<TColuna> &prColunas);

//! The empty detail set of those columns, ordered by company and employee.
std::unique_ptr<TDAOFactory> CriaEstrutura(const std::vector<TColuna> &prColunas);

//! The current row's copy of the item's register: texts, kind, class, frozen flags and incidences. The
//! formulas are left to the caller: some kinds show the item's own, some the register's.
void PreencheCadastroVerba(TDAOFactory &prDetalhe, const TVerbaCalc &prVerba);

} // namespace detalhe_calculo
} // namespace folha
