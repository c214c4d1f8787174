#pragma once
// The demo company's payroll of 01/2026 calculated and stored by the normal payroll itself, for the
// tests that read, delete or post again a stored month.
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace folha::test {

//! Calculates and stores a month of the demo company for the employees of the condition, in batches
//! of 50, reporting to the list given; with prRecalcula the months already stored are calculated again.
inline void CalculaMesDemo(TComponent &prOwner, TInconsistencias_JOV &prLista, int prReferencia,
                           const std::string &prCondColaborador, bool prRecalcula = false) {
    std::unique_ptr<TCalculo_FolhaNormal> calculo(TCalculo::Create<TCalculo_FolhaNormal>(&prOwner));
    calculo->SetInconsistencia(&prLista);
    calculo->pGravaCalculo(true);
    TParCalculo filtro;
    filtro.wRecalcula = prRecalcula;
    calculo->Select_Calc(&prOwner, prReferencia, "BDCODEMP = 1", prCondColaborador, nullptr, filtro, TDateTime(),
                         TDateTime());
    ExecutaCalculoGeral(*calculo, 50);
    calculo->FreeCalc();
}

//! The texts of a run's list, a line each: what a failed check shows.
inline std::string TextosDaLista(const TInconsistencias_JOV &prLista) {
    std::string textos;
    for (const TInconsistencia &i : prLista.Itens())
        textos += i.Texto + "\n";
    return textos;
}

//! Calculates and stores 01/2026 of the demo company for the employees of the condition.
inline void CalculaJaneiroDemo(TComponent &prOwner, TInconsistencias_JOV &prLista,
                               const std::string &prCondColaborador) {
    CalculaMesDemo(prOwner, prLista, 202601, prCondColaborador);
}

//! Employee 28, leaving on 20/01/2026 for reason 103, enjoyed in December the 30 days of her acquisition
//! period begun on 02/06/2025, which gives her 20 by then; that vacation paid 3,000.00 of item 1 and no
//! item of its third.
inline void FeriasAntecipadasDaDemitida() {
    Exec("update QRH_EMP_TRESCISAO set BDCODPRES = 103 where BDCODEMP = 1 and BDCODCOL = 28");
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, "
         "BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDDATAPAGFE) values (1, 28, '2025-06-02', 1, '2026-06-01', "
         "'2025-12-01', '2025-12-30', 30, '2025-11-28')");
    Exec("insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, BDVALVRFE) "
         "values (1, 28, '2025-06-02', 1, 202512, 1, 3000)");
}

//! A suite over one demo database whose 01/2026 the normal payroll calculated and stored once, for the
//! tests that only read the stored month (the reports).
class JaneiroDemoGravadoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = new TestDatabase(Conteudo::Demo);
        TComponent owner(nullptr);
        TInconsistencias_JOV lista;
        CalculaMesDemo(owner, lista, 202601, "", true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    static inline TestDatabase *db = nullptr;
};

} // namespace folha::test
