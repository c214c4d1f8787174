#pragma once
// The complementary payroll's test fixture: the demo database with a complementary payroll of 01/2026
// positioned on an employee, or calculated and stored as the commands run it.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace folha::test {

//! The complementary payroll of a test: it keeps each employee's items instead of storing them.
class ComplementarSemGravar : public TCalculo_FolhaComplementar {
public:
    using TCalculo_FolhaComplementar::TCalculo_FolhaComplementar;
    struct Item {
        Currency ref, valor;
    };
    std::map<int, Item> itens; //!< by item code, of the last employee calculated
    Currency baseINSSAnterior, valorINSSAnterior;
    std::map<int, Currency> pensoes; //!< each beneficiary's share of the alimony items
    Currency somaINSSN, somaINSSNAP, baseIRAnterior, baseIR13Anterior, deducaoIR;
    std::map<int, std::string> detalhes; //!< detail text by item code
    void PostCalculo() override {
        itens.clear();
        detalhes.clear();
        for (const auto &v : *FVerbas) {
            itens[v->wVerba] = {v->wRef, v->wValor};
            detalhes[v->wVerba] = v->FDetalheVerba;
        }
        baseINSSAnterior = FBaseINSSN;
        valorINSSAnterior = FValorINSSN;
        pensoes.clear();
        for (int i = 0; FListaDepPensao && i < FListaDepPensao->Count(); ++i)
            for (int j = 0; j < FListaDepPensao->GetItem(i)->Count(); ++j) {
                const TDependentesPensao &d = *FListaDepPensao->GetItem(i)->GetItem(j);
                pensoes[d.FCodDpn] += d.FValor;
            }
        somaINSSN = SomaVerbasINSSN();
        somaINSSNAP = SomaVerbasINSSNAP();
        baseIRAnterior = FBaseIRN;
        baseIR13Anterior = FBaseIR13;
        deducaoIR = DeducaoIRN();
        verbaIR = GetVerbaIrNormal();
        verbaINSS = GetVerbaInssNormal();
        baseFGTS = Currency();
        for (const auto &v : *FVerbas)
            if (v->GetFGTSVer() == 1)
                baseFGTS += v->GetSomaValor();
        percFGTS = GetPercFGTS();
        somaFGTSAnterior = GetSomaFGTS();
        fgtsAnterior = GetFGTSN();
        baseRaisAnterior = GetBaseRais();
        Currency valorSF;
        OutrosValoresSF(baseSFOutras, valorSF);
        if (TIntCalc *ic = GetIntCalc())
            fgts = ic->GetValFGTS();
        if (const TIntCalc *ic = GetIntCalc()) {
            simplificado = ic->FTipoDeducaoUtilizada == 1;
            descontoSimplificado = ic->FValorDescontoSimplificado;
            dependentesIR = const_cast<TIntCalc *>(ic)->GetDepIrCalcN();
        }
    }
    Currency fgts, baseFGTS, percFGTS;
    Currency somaFGTSAnterior, fgtsAnterior, baseRaisAnterior, baseSFOutras; //!< the earlier payrolls' totals
    int verbaIR = 0, verbaINSS = 0;
    bool simplificado = false;
    Currency descontoSimplificado, dependentesIR;
};

class CalculoFolhaComplementarTest : public DemoDatabaseTest {
protected:
    ~CalculoFolhaComplementarTest() override {
        if (calc)
            calc->FreeCalc();
    }
    //! The employees the complementary payroll of the month selects with the termination filter.
    std::set<int> Selecionados(int prRef, uint8_t prRescisoes) {
        std::unique_ptr<TCalculo_FolhaComplementar> c(TCalculo::Create<TCalculo_FolhaComplementar>(&owner));
        c->SetRefFolhaNormal(prRef);
        TParCalculo filtro;
        filtro.wFiltraRescisoes = prRescisoes;
        // Any period asked: the selection is the complemented month's.
        c->Select_Sp_ColCon("BDCODEMP = 1", "", filtro, PrimeiroDiaMes(202001), UltimoDiaMes(202001));
        std::set<int> cols;
        for (c->First(); !c->Eof(); c->Next())
            cols.insert(c->GetCODCOL());
        // The count statement of the progress counts the same contracts.
        EXPECT_EQ(db.Con().Query(c->FSelectCount).rows.at(0).at(0).AsInteger(), int(cols.size()));
        return cols;
    }
    //! The complementary payroll of 01/2026 paid on 30/03/2026 for employee 1, positioned on the employee,
    //! with the month's earlier payrolls handed over.
    //! (Another employee, month or payment date when given.)
    template <class C = TCalculo_FolhaComplementar>
    C &Complementar(int prCol = 1, int prRef = 202601, TDateTime prPagamento = TDateTime::EncodeDate(2026, 3, 30),
                    uint8_t prRescisoes = 0) {
        C *c = TCalculo::Create<C>(&owner);
        calc = c;
        calc->SetInconsistencia(&lista);
        calc->SetRefFolhaNormal(prRef);
        calc->SetDataPagFolhaComp(prPagamento);
        calc->SetRefFolhaComplementar(prPagamento.Year() * 10000 + prPagamento.Month() * 100 + prPagamento.Day());
        TParCalculo filtro;
        filtro.wFiltraRescisoes = prRescisoes;
        const std::string colaborador = "BDCODCOL = " + std::to_string(prCol);
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", colaborador, nullptr, filtro, TDateTime(), TDateTime());
        auto *anteriores = TVerbaFNMGR::CreateMgr(nullptr, false);
        anteriores->Select_Calc_Folha_Norma_Comp("BDCODEMP = 1", colaborador, prRef, calc->RefFolhaComplementar(), 0, 0,
                                                 0, 0);
        calc->SetDAOVerbasFN(anteriores);
        calc->First();
        return *c;
    }
    //! The complementary payroll of 01/2026 paid on the date run for the employees of the condition as the
    //! commands run it (the selection reads the earlier payrolls), stored unless C keeps the items; freed.
    template <class C = TCalculo_FolhaComplementar>
    std::unique_ptr<C> CalculaComplementar(const std::string &prCondColaborador,
                                           TDateTime prPagamento = TDateTime::EncodeDate(2026, 3, 30),
                                           bool prSemDiferenca = false,
                                           const std::function<void(C &)> &prPrepara = {}) {
        std::unique_ptr<C> c(TCalculo::Create<C>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->SetRefFolhaNormal(202601);
        c->SetDataPagFolhaComp(prPagamento);
        c->SetRefFolhaComplementar(prPagamento.Year() * 10000 + prPagamento.Month() * 100 + prPagamento.Day());
        c->SetSemDiferenca(prSemDiferenca);
        if (prPrepara)
            prPrepara(*c);
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", prCondColaborador, nullptr, TParCalculo{}, TDateTime(),
                       TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
        return c;
    }
    Currency Valor(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsCurrency(); }

    TComponent owner;
    TInconsistencias_JOV lista;
    TCalculo_FolhaComplementar *calc = nullptr; // owned by owner
};

} // namespace folha::test
