#pragma once
// The holidays of the calendar (QRH_BASE_TFERIADOS) and the working-day rules of the payment dates:
// a holiday is national, of a state, of a city or of a union's category; a company sees those of its
// state and city (TEMPRESAS), an employee also those of the union.
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <map>
#include <string>
#include <vector>

namespace folha {

#define TFERIADOS_COLUNAS(C)                                                                                           \
    C(INT, CODFER, "BDCODFER")                                                                                         \
    C(DATE, DATAFER, "BDDATAFER")                                                                                      \
    C(STR, DESCFER, "BDDESCFER", 60)                                                                                   \
    C(STR, UF, "BDUF", 2)                                                                                              \
    C(INT, CODMUN, "BDCODMUN")                                                                                         \
    C(INT, CODSINTRAB, "BDCODSINTRAB")

class TFeriados : public TDAOFactory {
    FOLHA_TABELA(TFeriados, TFERIADOS_COLUNAS)
};

class TFeriadosMGR : public tabela::TMgr<TFeriadosMGR, TFeriados> {
    FOLHA_MGR(TFeriadosMGR, "QRH_BASE_TFERIADOS", "tbFeriados", tabela::RH)

public:
    //! Loads every holiday and the state and city of every company.
    void SelectFer();
    //! The date is a holiday for an employee of the union (0: none) working in the state and city.
    bool GetFeriado(TDateTime prData, int prSindicato, const std::string &prUF, int prCodMun);
    //! The same with the company's state and city.
    bool EhFeriadoEmpresa(TDateTime prData, int prCodEmp, int prSindicato);
    //! Monday to Friday and not a holiday: a day the banks pay.
    bool EhDiaUtil(TDateTime prData, int prSindicato, const std::string &prUF, int prCodMun);
    //! The working day on or before the date (searched backwards).
    TDateTime GetUltimoDiaUtil(TDateTime prData, int prSindicato, const std::string &prUF, int prCodMun);
    //! The company's state and city ("" and 0 when not registered).
    std::string GetUFEmpresa(int prCodEmp);
    int GetCodMunEmpresa(int prCodEmp);

private:
    struct TFeriado {
        int data = 0; //!< YYYYMMDD
        std::string uf;
        int codmun = 0, sindicato = 0;
    };
    struct TLocal {
        std::string uf;
        int codmun = 0;
    };
    bool FCarregados = false;
    std::vector<TFeriado> FFeriados;
    std::map<int, TLocal> FEmpresas;
    void Carrega();
};

//! Day of the week as the calendar routines give it: 1 Sunday ... 7 Saturday.
int GetDiaDaSemana(TDateTime prData);

} // namespace folha
