#pragma once
// A vacation calculated on the demo company with a small set of vacation items of its own: the days
// at the month's salary, its third, the sold days and their third, the vacation's INSS and IRRF, and the
// postings of each on plan 1. The tests fill the acquisition period and its payroll months by hand.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uCalcPeriodos.h"
#include "payroll/vacation/uCalculo_Ferias.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {

inline TDateTime DF(int ano, int mes, int dia) { return TDateTime::EncodeDate(ano, mes, dia); }
inline Currency Dias(int n) { return Currency::FromUnits(n); }

//! One payroll month of a vacation: its month, enjoyment days and sold days.
struct TMesFerias {
    int Ref;
    int Ferias, Abono;
};

//! The period 02/04/2025 to 01/04/2026 of employee 1, with its vacation.
inline TPerAqui PeriodoFerias(TDateTime prIni, TDateTime prFim, int prAbono, const std::vector<TMesFerias> &prMeses) {
    TPerAqui p;
    p.FPerAquiIni = DF(2025, 4, 2);
    p.FPerAquiFim = DF(2026, 4, 1);
    p.FCodFerias = 1;
    p.FDataIniGozo = prIni;
    p.FDataFimGozo = prFim;
    int dias = 0;
    for (const TMesFerias &m : prMeses)
        dias += m.Ferias;
    p.FDiasFerias_Dado = Dias(dias);
    p.FDiasAbono_Dado = Dias(prAbono);
    p.FSaldoInicial = Dias(30);
    p.FDiasDireitoFerPeriodo = Dias(30);
    for (const TMesFerias &m : prMeses) {
        TRefFerias &r = p.AddRefFerias(m.Ref);
        r.FDiasFerias = Dias(m.Ferias);
        r.FDiasAbono = Dias(m.Abono);
    }
    return p;
}

class FeriasTest : public DemoDatabaseTest {
protected:
    FeriasTest() {
        // The demo's own vacation configuration gives way to this fixture's smaller one, and its past
        // vacations stay out of what the tests read back.
        Exec("DELETE FROM QRH_EMP_TFERIAS");
        Exec("DELETE FROM QRH_BASE_TCALCVESP WHERE BDCODVER BETWEEN 350 AND 379 OR BDCODVERCVE BETWEEN 350 AND 379");
        Exec("DELETE FROM QRHF_BASE_TVERBASEMP WHERE BDCODVER BETWEEN 350 AND 377");
        Exec("DELETE FROM TCONF_CONTAS_ONLINE_CHAVES WHERE BDCHAVECONFIG STARTING WITH 'LIQFER(' OR BDCHAVECONFIG "
             "STARTING WITH '02.004.000000001.3.' OR BDCHAVECONFIG IN ('02.004.000000001.9.010.0.1', "
             "'02.004.000000001.9.010.1.1')");
        // The vacation items: enjoyment days and their third carry INSS, IRRF and FGTS of vacation; the sold
        // days and their third carry none.
        const char *verbas[][6] = {
            {"900", "Férias", "3.001.0.0", "salmes * diascalcferias / 30", "2", "0"},
            {"901", "1/3 de férias", "3.002.0.0", "salmes * diascalcferias / 90", "2", "0"},
            {"902", "Abono pecuniário", "3.003.0.0", "salmes * diascalcabono / 30", "0", "0"},
            {"903", "1/3 do abono pecuniário", "3.004.0.0", "salmes * diascalcabono / 90", "0", "0"},
        };
        for (auto &v : verbas) {
            Exec(std::string("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, "
                             "BDFORMVALVER, BDFORMINTVER) VALUES (") +
                 v[0] + ", '" + v[1] + "', '" + v[1] + "', '" + v[2] + "', " + v[0] + ", '" + v[3] + "', '" + v[3] +
                 "')");
            Exec(std::string("INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, "
                             "BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (") +
                 v[0] + ", 202501, 0, 0, " + v[4] + ", " + v[4] + ", " + v[4] + ", 'FALSE', 'FALSE', 0)");
            Exec(std::string("INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, "
                             "BDANOFIMVSEMP, BDMESFIMVSEMP) VALUES (1, ") +
                 v[0] + ", 2025, 1, 2030, 12)");
        }
        Exec("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFAUXVER, "
             "BDFORMREFVER, BDFORMVALVER, BDDESCCOMPULSORIO) VALUES (910, 'INSS sobre férias', 'INSS férias', "
             "'9.010.0.1', 910, 'baseinssfe', 'aliqinssfe', 'valorinssfe', 'TRUE')");
        Exec("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFAUXVER, "
             "BDFORMREFVER, BDFORMVALVER, BDDESCCOMPULSORIO) VALUES (911, 'IRRF sobre férias', 'IRRF férias', "
             "'9.010.1.1', 911, 'baseirfe', 'aliqirfe', 'valorirfe', 'TRUE')");
        for (const char *v : {"910", "911"})
            Exec(std::string("INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, "
                             "BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (") +
                 v + ", 202501, 1, 4, 0, " + (v[2] == '0' ? "2" : "0") + ", 0, 'FALSE', 'FALSE', 0)");
        Exec("INSERT INTO QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) VALUES (1, "
             "'9.010.0.1', 910, -1)");
        Exec("INSERT INTO QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) VALUES (1, "
             "'9.010.1.1', 911, -1)");
        // Postings on plan 1: the net pay payable to the bank, the earnings as expense, the taxes payable.
        Exec("INSERT INTO TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
             "BDCONTADEBITO, BDCONTACREDITO, BDCODHIS, BDCOMPHIST, BDCLASSIFTITULO) VALUES (1, 900, 1, 'LIQFER(0)', "
             "21101, 11101, 101, 'Líquido *TIPCALCULO *REF - *CODCOL *NOMECOL', 'Líquido de férias')");
        int chave = 901;
        for (const char *c : {"3.001.0.0", "3.002.0.0", "3.003.0.0", "3.004.0.0"})
            Exec("INSERT INTO TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
                 "BDCONTADEBITO, BDCONTACREDITO, BDCODHIS, BDCOMPHIST, BDCLASSIFTITULO) VALUES (1, " +
                 std::to_string(chave++) + ", 2, '02.004.000000001." + c +
                 "', 31101, 21101, 102, '*DESCVERBA *TIPCALCULO *REF - *CODCOL *NOMECOL', 'Férias')");
        for (const char *c : {"9.010.0.1", "9.010.1.1"})
            Exec("INSERT INTO TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
                 "BDCONTADEBITO, BDCONTACREDITO, BDCODHIS, BDCOMPHIST, BDCLASSIFTITULO) VALUES (1, " +
                 std::to_string(chave++) + ", 2, '02.004.000000001." + c +
                 "', 21101, 21102, 102, '*DESCVERBA *TIPCALCULO *REF - *CODCOL *NOMECOL', 'Impostos de férias')");
    }
    ~FeriasTest() override { Libera(); }

    void Libera() {
        if (calc) {
            calc->FreeCalc();
            calc.reset();
        }
    }
    //! Selects employee prCol for the month prRef, ready for its vacation.
    TCalculo_Ferias &Seleciona(int prCol, int prRef, bool prRecalcula = false) {
        Libera();
        calc.reset(TCalculo::Create<TCalculo_Ferias>(&owner));
        calc->SetInconsistencia(&lista);
        calc->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = prRecalcula;
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", "BDCODCOL = " + std::to_string(prCol), nullptr, filtro, {},
                          {});
        return *calc;
    }
    //! Calculates (and, with prGrava, stores) the vacation of employee prCol.
    TCalculo_Ferias &Calcula(int prCol, const TPerAqui &prPeriodo, TDateTime prPagamento, bool prGrava = true,
                             bool prRecalcula = false) {
        TCalculo_Ferias &c = Seleciona(prCol, prPeriodo.GetRefFerias(0).FRefFerias, prRecalcula);
        c.pGravaCalculo(prGrava);
        c.First();
        c.SetPerAquis(prPeriodo);
        c.SetDataPagtoFerias(prPagamento);
        ExecutaColaboradorCalculo(c);
        if (prGrava)
            GravaLoteCalculo(c);
        return c;
    }
    //! "code|value" of a list.
    static std::vector<std::string> Itens(const TVerbasCalc &prLista) {
        std::vector<std::string> r;
        for (const auto &v : prLista)
            r.push_back(std::to_string(v->wVerba) + "|" + v->wValor.ToString(2));
        return r;
    }
    static Currency Valor(const TVerbasCalc &prLista, int prVerba) {
        const TVerbaCalc *v = prLista.GetVerba(prVerba);
        return v ? v->wValor : Currency();
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_Ferias> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

} // namespace folha::test
