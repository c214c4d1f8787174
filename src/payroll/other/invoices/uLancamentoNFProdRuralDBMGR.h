#pragma once
// The month's rural-production entry of a company (QRHF_EMP_TNFPRODRURAL): one per company and month, a
// purchase of production from individual producers (kind 0) or a sale of the company's own production as
// a producer company (kind 1), with the rates of the contribution it owes on its value. The returns and
// the eSocial reconciliation read it; the rural-production report computes the contributions on it.
#include "platform/Variant.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

// The date of issue is one column, BDEMISSAONF, which the consultation reads by that name and the class
// reaches through its EMISAONF pair.
#define TLANCAMENTONFPRODRURAL_COLUNAS(C)                                                                              \
    C(INT, CHAVE, "BDCHAVE")                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, REFNF, "BDREFNF")                                                                                           \
    C(STR, NOTAFISCAL, "BDNOTAFISCAL", 20)                                                                             \
    C(STR, SERIENF, "BDSERIENF", 10)                                                                                   \
    C(INT, TIPONF, "BDTIPONF")                                                                                         \
    C(INT, TIPOLAN, "BDTIPOLAN")                                                                                       \
    C(INT, CODAQUIRUR, "BDCODAQUIRUR")                                                                                 \
    C(STR, DESCNF, "BDDESCNF", 200)                                                                                    \
    C(DATE, EMISAONF, "BDEMISSAONF")                                                                                   \
    C(MONEY, PERCFPASNF, "BDPERCFPASNF")                                                                               \
    C(MONEY, PERCRAT, "BDPERCRAT")                                                                                     \
    C(MONEY, VALNF, "BDVALNF")

class TLancamentoNFProdRural : public TDAOFactory {
    FOLHA_TABELA(TLancamentoNFProdRural, TLANCAMENTONFPRODRURAL_COLUNAS)
};

class TLancamentoNFProdRuralMGR : public tabela::TMgr<TLancamentoNFProdRuralMGR, TLancamentoNFProdRural> {
    FOLHA_MGR(TLancamentoNFProdRuralMGR, "QRHF_EMP_TNFPRODRURAL", "tbNFProdRural", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(NFProdRural)

public:
    bool Inicializa() override { return TLancamentoNFProdRural::Inicializa(); }

    //! True when another entry of the company and month is stored (whatever its invoice number): the
    //! month has one entry. prCHAVE, when not null, is the key of the entry being edited, which does not count.
    bool ExisteUnique(const Variant &prCODEMP, const Variant &prREFNF, const Variant &prCHAVE);
    //! The first of prTotalLanc new keys of the company's entries, from the application server.
    int GetCHAVE_Servidor(int prEmpresa, int prTotalLanc);
    //! Loads the company's entries with the producer's kind (from his registration), name, the launch
    //! type's and the acquisition kind's descriptions.
    void getConsultaNFCont(int prCODEMP);
    //! The texts of the two kinds of entry (BDTIPONF 0 and 1).
    static std::string GetMsgNFProdRuralPF();
    static std::string GetMsgNFProdRuralPJ();
    //! Loads the rural-production report rows of the company (prEmp, a code; empty: every company; with
    //! its branches when prFiliais) from prRefIni to prRefFim, of the kind prTipoNF (negative: both).
    void Select_Relatorio_FUNRURAL(const std::string &prEmp, int prRefIni, int prRefFim, int prTipoNF, bool prFiliais);
};

} // namespace folha
