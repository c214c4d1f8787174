#pragma once
// The edits every pay-item launch screen has: the pay item with its description, and the first and
// last dates in three edits each (day, month, year), with the date rules they share.
#include "screens/kit/uCadastro_Padrao_JOV.h"
#include "screens/kit/uEdit_Search.h"
#include "screens/launch/uValidaDataLancamento.h"

namespace folha {

struct TEditsLancamentoVerba {
    TEditsLancamentoVerba();
    TPainelTexto lbCodVerba, pnDescVer, lbRefInicial, lbRefFinal;
    TEdit_Codigo_Search edCodVer; //!< a pay-item lookup
    TBotaoTela spConsulta_Verba;
    TCampoTela edDiaInicial, edMesInicial, edAnoInicial, edDiaFinal, edMesFinal, edAnoFinal;

    TDataLancamento DataInicial() const {
        return {edDiaInicial.AsInteger(), edMesInicial.AsInteger(), edAnoInicial.AsInteger()};
    }
    TDataLancamento DataFinal() const {
        return {edDiaFinal.AsInteger(), edMesFinal.AsInteger(), edAnoFinal.AsInteger()};
    }
    bool EhDataInicial(const std::string &prNome) const {
        return prNome == edDiaInicial.Name || prNome == edMesInicial.Name || prNome == edAnoInicial.Name;
    }
    //! The six date edits, the first date's first.
    std::vector<TCampoTela *> EditsDeData() {
        return {&edDiaInicial, &edMesInicial, &edAnoInicial, &edDiaFinal, &edMesFinal, &edAnoFinal};
    }
    //! Each date edit holding 0 emptied (after a row is loaded).
    void EsvaziaZeros() {
        for (TCampoTela *e : EditsDeData())
            if (e->HasValue() && e->AsInteger() == 0)
                e->Text.clear();
    }
    //! The pay item's description from the register, "" when it has none.
    void BuscaVerba();
};

//! Binds the pay item and the date parts of a level's row (BDCODVER, BDANOINI<suffix>, ...) to the
//! edits; the first date is of the key, and the last too where the level's table keys it.
void LigaDatas(TfrCadastro_Padrao_JOV &prFrame, TEditsLancamentoVerba &prEdits, const std::string &prSufixo,
               bool prFimNaChave);

} // namespace folha
