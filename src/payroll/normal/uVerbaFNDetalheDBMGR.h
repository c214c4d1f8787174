#pragma once
// Detail lines that explain how some items of a stored normal payroll were calculated
// (QRHF_EMP_TVERBAFN_DET), written with the payroll; a line belongs to one stored item and is told
// apart from the item's other lines by its item number.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBAFNDETALHE_COLUNAS(C)                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ITEMFND, "BDITEMFND")                                                                                       \
    C(INT, TIPODETFND, "BDTIPODETFND")                                                                                 \
    C(INT, NIVELDET, "BDNIVELDET")                                                                                     \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(MONEY, REFVFND, "BDREFVFND")                                                                                     \
    C(MONEY, REFAUXVFND, "BDREFAUXVFND")                                                                               \
    C(MONEY, VALVFND, "BDVALVFND")                                                                                     \
    C(BOOL, IGNREFAVFND, "BDIGNREFAVFND")                                                                              \
    C(BOOL, IGNREFVFND, "BDIGNREFVFND")                                                                                \
    C(BOOL, IGNVALVFND, "BDIGNVALVFND")                                                                                \
    C(STR, DETALHEFND, "BDDETALHEFND", 1000)                                                                           \
    C(STR, INFAUXFND, "BDINFAUXFND", 100)                                                                              \
    C(MONEY, FALTASFND, "BDFALTASFND")

class TVerbaFNDetalhe : public TDAOFactory {
    FOLHA_TABELA(TVerbaFNDetalhe, TVERBAFNDETALHE_COLUNAS)
};

class TVerbaFNDetalheMGR : public tabela::TMgr<TVerbaFNDetalheMGR, TVerbaFNDetalhe> {
    FOLHA_MGR(TVerbaFNDetalheMGR, "QRHF_EMP_TVERBAFN_DET", "tbVerbaFNDetalhe", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaDetalhe)

public:
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBAFN_DET where  BDCODEMP is null"); }
    //! Detail lines of the termination payrolls (normal, intermittent, taker, intermittent taker),
    //! between the two references when both are given.
    void SelectReciboRescisao(const std::string &prCodEmp, const std::string &prCodCol, int prRefIni, int prRefFim);
};

} // namespace folha
