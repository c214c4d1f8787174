// The tax summary of the payroll summary (one row per company, a column per tax and guide) and what
// reaches it besides the GPS: the single guide of domestic employers grouped by the emission, the
// rural-production GPS, the contractors' GPS and the employer union dues.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uGuiaEmitidaGRCSPatronal.h"
#include "platform/ombrel/uEmpresasMGR.h"

#include <memory>

namespace folha {
namespace uRelEspelhoResumoFolhaImposto {

constexpr VarType I = VarType::Integer, S = VarType::Text, M = VarType::Money, F = VarType::Real;

//! The 23 columns of the domestic guide's data sets.
void CamposSimplesDomestica(TClientDataSet *c) {
    // Cod_Tomador is created in all four sets, but CarregaSimplesDomestica fills it only in the
    // two indexed by it. In the sets keyed by company alone it stays unset.
    c->AddField("Codigo_Empresa", I);
    c->AddField("Cod_Tomador", I);
    c->AddField("BDREFFN", I);
    c->AddField("BDREFPAG", I);
    c->AddField("BDDESCEMPRESA", S, 3000);
    for (const char *n : {"bdINSSSEG", "bdIRRF", "bdBASEINSSIP", "bdPERCINSSIP", "bdVALINSSIP", "bdBASEFGTS",
                          "bdPERCFGTS", "bdVALFGTS", "bdBASERAT", "bdPERCRAT", "bdVALRAT", "bdBASEINDCOMP",
                          "bdPERCINDCOMP", "bdVALINDCOMP", "bdVALSF", "bdSFDEDUZIR", "bdSFCOMPENSAR", "bdTOTALDOM"})
        c->AddField(n, M);
}

//! Adds a domestic source row into an output row: the rates are taken over, the amounts summed.
void SomaDomestica(TClientDataSet *c, TClientDataSet *fonte) {
    // The target must already be in edit or append state, and the caller posts it. Of several
    // source rows that fall on one key, the last one read leaves its month here.
    c->FieldByName("BDREFFN") = fonte->FieldByName("BDREFFN").Value();
    // Rates are overwritten because adding them would give a meaningless percentage. Two rows at 8
    // with FGTS values of 80 and 40 leave a rate of 8 and a value of 120.
    for (const char *n : {"bdPERCINSSIP", "bdPERCFGTS", "bdPERCRAT", "bdPERCINDCOMP"})
        c->FieldByName(n) = Variant(fonte->FieldByName(n).AsCurrency());
    for (const char *n :
         {"bdINSSSEG", "bdIRRF", "bdBASEINSSIP", "bdVALINSSIP", "bdBASEFGTS", "bdVALFGTS", "bdBASERAT", "bdVALRAT",
          "bdBASEINDCOMP", "bdVALINDCOMP", "bdVALSF", "bdSFDEDUZIR", "bdSFCOMPENSAR", "bdTOTALDOM"})
        c->FieldByName(n) = Variant(c->FieldByName(n).AsCurrency() + fonte->FieldByName(n).AsCurrency());
}

//! The company condition of the report over another column ("COLCON.BDCODEMP" replaced), upper-cased.
std::string CondicaoEmpresa(const std::string &prEmpresas, const std::string &prColuna) {
    // Upper-casing comes first so that the column is found however the condition spells it.
    // COLCON.BDCODEMP in (1,2) with ei.bdcodemp as the new column becomes ei.bdcodemp IN (1,2),
    // and a null condition comes out as NULL, which the callers test for.
    return TString_JOV::GetStrTran(UpperCase(TRelEspelhoResumoFolhaMgr::fRetiraAspas(prEmpresas)), "COLCON.BDCODEMP",
                                   prColuna);
}

} // namespace uRelEspelhoResumoFolhaImposto

// Works on FResumoImposto, which pDadosResumoImposto must have set to a real data set beforehand.
// SomaResumoImposto finds its target column by name, so these names have to stay equal to those of
// TTipoDadoResumoImp without their prefix.
void TRelEspelhoResumoFolhaMgr::CriaClientResumoImposto() {
    using namespace uRelEspelhoResumoFolhaImposto;
    TClientDataSet *c = FResumoImposto;
    c->ClearFields();
    c->AddField("Codigo_Empresa", I);
    for (const char *n :
         {"BDGPS", "BDGPSFunrual", "BDGPSCONT", "BDIRRF", "BDIRRFAUT", "BDPIS", "BDSEFIP", "BDGRRF", "BDGRCSPATRONAL",
          "BDGRCSMENSALIDADE", "BDGRCSCONFEDERATIVA", "BDGRCSTAXAASSISTENCIAL", "BDGRCSSINDICAL", "BDGRCSREVESAO",
          "BDIRRFPOS", "BDIRRFAUTPOS", "BDIRRFRES", "BDIRRFRESPOS", "BDIRRFANT"})
        c->AddField(n, M);
    // BDGRRFMESPOST and BDTOTALDOM are the two float columns. SomaResumoImposto looks at the
    // column type and adds to them as doubles instead of Currency.
    c->AddField("BDGRRFMESPOST", F);
    c->AddField("BDTOTALDOM", F);
    for (const char *n : {"BDISS", "BDVALCREDTRAB", "BDVALCREDTRABCONT", "BDTOTALCREDTRABRESC"})
        c->AddField(n, M);
    // The index on the company code is what FindKey in SomaResumoImposto searches with its single
    // value, so fields and index are both in place before the set is created.
    c->ClearIndexes();
    c->AddIndex("iVerba", "Codigo_Empresa");
    c->SetIndexFieldNames("Codigo_Empresa");
    c->CreateDataSet();
}

// Adds one amount to one company's row and creates the row on first use, so callers may pass the
// same company and tax repeatedly, in whatever order, and the amounts pile up.
void TRelEspelhoResumoFolhaMgr::SomaResumoImposto(int prCodEmp, TTipoDadoResumoImp prTipo, Currency prValor) {
    // Cuts off the five characters of the ttdri prefix, so ttdriBDGPSCONT addresses the column
    // BDGPSCONT. An enumerator with a prefix of another length would miss its column.
    const std::string coluna(NomeTipoDadoResumoImp(prTipo).substr(5));
    TClientDataSet *c = FResumoImposto;
    if (!c) // the summary without --gps keeps no tax summary
        return;
    if (c->FindKey({Variant(prCodEmp)}))
        c->Edit();
    else {
        c->Append();
        c->FieldByName("Codigo_Empresa") = Variant(prCodEmp);
    }
    TField f = c->FieldByName(coluna);
    // The two float columns keep the amount as a number of their own type.
    if (f.DataType() == VarType::Real)
        f = Variant(f.AsFloat() + prValor.ToDouble());
    else
        f = Variant(f.AsCurrency() + prValor);
    c->Post();
}

// Must run before CarregaSimplesDomestica, which adds the domestic totals to the same
// FResumoImposto and skips that step while the pointer is null. A null prDadosFunRural leaves out
// only the rural part.
void TRelEspelhoResumoFolhaMgr::pDadosResumoImposto(TClientDataSet *prValue, TDAOFactory *prDadosFunRural) {
    FResumoImposto = prValue;
    CriaClientResumoImposto();
    if (prDadosFunRural)
        for (prDadosFunRural->First(); !prDadosFunRural->Eof(); prDadosFunRural->Next()) {
            auto v = [&](const char *n) { return prDadosFunRural->FieldByName(n).AsCurrency(); };
            // The five parts make one guide amount: 100 + 20 + 5 + 0 + 1 adds 126 to the company's
            // BDGPSFunrual. Several source rows of one company accumulate.
            SomaResumoImposto(prDadosFunRural->FieldByName("Codigo_Empresa").AsInteger(),
                              TTipoDadoResumoImp::ttdriBDGPSFunrual,
                              v("valcampo09") + v("valcampo06") + v("bdvaloracu") + v("bdvalacuterc") + v("bdvalrat"));
        }
    // Both calculations write through SomaResumoImposto, so they need the columns created above.
    // Each returns at once unless the payroll is the normal one.
    CalculoGRCSPatronal();
    CalculoGPSContratantes();
}

// Keeps the four pointers in members and rebuilds each set. All four must be real data sets, even
// though one emission fills only one or two of them.
void TRelEspelhoResumoFolhaMgr::CarregaSimplesDomestica(TClientDataSet *prClientDomestica,
                                                        TClientDataSet *prClientSNDomTomador,
                                                        TClientDataSet *prClientSNDomCC,
                                                        TClientDataSet *prClientSNDom150) {
    using namespace uRelEspelhoResumoFolhaImposto;
    FSimplesDomestica = prClientDomestica;
    FSNDomTomador = prClientSNDomTomador;
    FSNDomCC = prClientSNDomCC;
    FSNDom150 = prClientSNDom150;
    // The number of index fields has to match the number of key values given to soma below: one
    // for the company sets, two for the sets by taker and by cost centre.
    for (auto [c, indice] :
         {std::pair{FSimplesDomestica, "Codigo_Empresa"}, std::pair{FSNDomTomador, "Codigo_Empresa;Cod_Tomador"},
          std::pair{FSNDomCC, "Codigo_Empresa;Cod_Tomador"}, std::pair{FSNDom150, "Codigo_Empresa"}}) {
        c->ClearFields();
        CamposSimplesDomestica(c);
        c->ClearIndexes();
        c->AddIndex("iSNDOM", indice);
        c->SetIndexFieldNames(indice);
        c->CreateDataSet();
    }
    // Finds or creates the row for the key, then lets SomaDomestica add the current row of
    // FDAOSNDom. It reads that cursor directly, so it is only meaningful inside the loop over the
    // source.
    auto soma = [&](TClientDataSet *c, std::vector<Variant> k) {
        if (c->FindKey(k))
            c->Edit();
        else {
            c->Append();
            c->FieldByName("Codigo_Empresa") = k[0];
            // The second key part goes into Cod_Tomador whatever it stands for. In emission 2 the
            // column therefore carries the Codigo_CC of the source row.
            if (k.size() > 1)
                c->FieldByName("Cod_Tomador") = k[1];
        }
        SomaDomestica(c, FDAOSNDom);
        c->Post();
    };
    if (FDAOSNDom)
        for (FDAOSNDom->First(); !FDAOSNDom->Eof(); FDAOSNDom->Next()) {
            const int emp = FDAOSNDom->FieldByName("Codigo_Empresa").AsInteger();
            // The emission decides the grouping: 0 sums by company, 1 by company and taker plus a
            // second set by company, 2 by company and cost centre. Another value fills no set.
            if (fEmissao == 0)
                soma(FSimplesDomestica, {Variant(emp)});
            else if (fEmissao == 1) {
                int tomador = FDAOSNDom->FieldByName("Cod_Tomador").AsInteger();
                // A cost centre of the company that is not a service taker counts under taker 0.
                TComponent dono(nullptr);
                // The query belongs to dono, which lives for one pass of the loop, so nothing is
                // deleted by hand. The lookup runs once for each source row.
                auto *q = new TSQLMGR(&dono);
                q->CommandText("select * from CENTROS_TPCC where BDCODTPCC = " + std::to_string(tomador) + " and " +
                               "BDCODCENTRO = (select BDCODCENTRO from VW_TEMPRESAS_REF where BDCODEMP = " +
                               std::to_string(emp) + ")");
                q->First();
                // Code 7 keeps its own row only if it is found in the company's centre with BDTIPO
                // 1. Otherwise its amounts join the row of that company with taker 0.
                if (q->Eof() || q->FieldByName("BDTIPO").AsInteger() != 1)
                    tomador = 0;
                soma(FSNDomTomador, {Variant(emp), Variant(tomador)});
                soma(FSNDom150, {Variant(emp)});
            } else if (fEmissao == 2)
                soma(FSNDomCC, {Variant(emp), FDAOSNDom->FieldByName("Codigo_CC").Value()});
        }
    // The four sets are complete at this point. Without a tax summary there is simply nothing to
    // carry their totals into.
    if (!FResumoImposto)
        return;
    // FSNDom150 is left out on purpose: in emission 1 it repeats the amounts of FSNDomTomador.
    // Takers 3 and 0 with 200 and 100 give 300 here, and adding the company set too would make it
    // 600.
    for (TClientDataSet *c : {FSimplesDomestica, FSNDomTomador, FSNDomCC})
        for (c->First(); !c->Eof(); c->Next())
            SomaResumoImposto(c->FieldByName("Codigo_Empresa").AsInteger(), TTipoDadoResumoImp::ttdriBDTOTALDOM,
                              c->FieldByName("bdTOTALDOM").AsCurrency());
}

// Asks the database procedure for one amount per company and adds it to the BDGPSCONT column.
// Applies to the normal payroll only.
void TRelEspelhoResumoFolhaMgr::CalculoGPSContratantes() {
    using namespace uRelEspelhoResumoFolhaImposto;
    if (fTipoFolha != TTipoComboCalc::ccFolhaNormal)
        return;
    // With branches pulled in, each branch answers under its head office's code, and
    // SomaResumoImposto then merges them. Head office 1 with 50 and its branch 2 with 30 give
    // company 1 a total of 80.
    std::string sql =
        FPuxaFiliais ? "select  coalesce(EMP.BDCODMATRIZ, EMP.BDCODEMP) BDCODEMP," : "select EMP.BDCODEMP ,";
    sql +=
        " (select bdvalor from qrhf_sp_gps_contratante(emp.bdcodemp," + fRef + ",0,0,'')) bdvalor from tempresas emp ";
    std::string cond = CondicaoEmpresa(fEmpresas, "emp.bdcodemp");
    if (FPuxaFiliais)
        cond += " or (" + CondicaoEmpresa(fEmpresas, "EMP.BDCODMATRIZ") + ")";
    if (!cond.empty())
        cond = " where " + cond;
    if (UpperCase(Trim(cond)) == "WHERE NULL")
        cond.clear();
    TComponent dono(nullptr);
    auto *q = new TSQLMGR(&dono);
    q->CommandText(sql + cond);
    // Only positive amounts are passed on, because SomaResumoImposto would otherwise create a
    // summary row for a company that has no such guide.
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName("bdvalor").AsCurrency() > Currency())
            SomaResumoImposto(q->FieldByName("BDCODEMP").AsInteger(), TTipoDadoResumoImp::ttdriBDGPSCONT,
                              q->FieldByName("bdvalor").AsCurrency());
}

// Lists the pairs of tax and company, gathers the companies that owe the dues in this month, and
// computes the guides once per tax through CalculaImp.
void TRelEspelhoResumoFolhaMgr::CalculoGRCSPatronal() {
    using namespace uRelEspelhoResumoFolhaImposto;
    if (fTipoFolha != TTipoComboCalc::ccFolhaNormal)
        return;
    const std::string wSql = "select ei.bdcodimp,ei.bdcodemp,doc.bdcoddocarrec,ei.bdrefemp,ei.bdreffimimp,"
                             "emp.bddatainiativemp  from tempresaimposto ei  join timposto i on (ei.bdcodimp = "
                             "i.bdcodimp)  join tdocarrecadacao doc on (doc.bdcoddocarrec = i.bddocarrecadacao)  join "
                             "tempresas emp on (ei.bdcodemp = emp.bdcodemp)  where doc.bdcoddocarrec = 13";
    std::string wWhere = CondicaoEmpresa(fEmpresas, "ei.bdcodemp");
    if (UpperCase(Trim(wWhere)) == "NULL")
        wWhere.clear();
    // A branch is taken in when its head office meets the condition and, if FFiliais names
    // branches, when it is among them. The parentheses tie that list to the branch half alone.
    if (FPuxaFiliais && !wWhere.empty())
        wWhere = "(" + wWhere + ") or (" + CondicaoEmpresa(fEmpresas, "emp.bdcodmatriz") +
                 (FFiliais.empty() ? "" : " and ei.bdcodemp in (" + FFiliais + ")") + ")";
    // The outer parentheses keep the OR inside the document condition. Without them, AND would
    // bind first and the branch half would let in taxes of other documents.
    if (!Trim(wWhere).empty() && UpperCase(Trim(wWhere)) != "NULL")
        wWhere = " and (" + wWhere + ")";
    TComponent dono(nullptr);
    auto *wDaoLista = new TSQLMGR(&dono);
    auto *wDaoFiliais = new TSQLMGR(&dono);
    // The order by tax is required: the loop below recognises the end of a group by the change of
    // bdcodimp.
    wDaoLista->CommandText(wSql + wWhere + " order by ei.bdcodimp,ei.bdcodemp");
    bool wCarregarFiliais = true;
    int wCodImp = 0;
    std::string wListaEmp;
    std::vector<std::string> wListaEmpStr;
    const int ref = std::atoi(fRef.c_str());
    // The first month of activity, then every January.
    auto VerificaReferenciaInicio = [&]() {
        // A start date of 2024-03-15 gives year 2024 and month 3. It passes for 202403 and 202501,
        // and fails for 202401 and 202404. A company without a start date, or starting in a later
        // year, is left out.
        const TField ini = wDaoLista->FieldByName("bddatainiativemp");
        if (ini.IsNull())
            return false;
        const int ymd = ini.AsDateTime().YYYYMMDD(), ano = ymd / 10000, mes = ymd / 100 % 100;
        if (ano == ref / 100)
            return ano * 100 + mes == ref;
        return ano < ref / 100 && ref % 100 == 1;
    };
    // The guides of the gathered companies of one tax, by the union-dues guide manager in compute-only mode.
    auto CalculaImp = [&]() {
        // The managers are created anew for each tax and belong to donoImp, so no filter or result
        // of one tax reaches the next.
        TComponent donoImp(nullptr);
        auto *wDaoGRCSPatronal = TGuiaEmitidaGRCSPatronalMGR::CreateMgr(&donoImp, false);
        wDaoGRCSPatronal->SetInconsistencias(Finconsistencia);
        auto *FDaoSelectEmp = TEmpresasMGR::CreateMgr(&donoImp, false);
        auto *FDaoSelectImp = TImpostoMGR::CreateMgr(&donoImp, false);
        wDaoGRCSPatronal->FTipoContribuicao = tcsEmpresa;
        // The branch list is read at the first tax that needs it and kept in wDaoFiliais, which
        // outlives this call, for the taxes that follow.
        if (FPuxaFiliais && wCarregarFiliais) {
            wDaoFiliais->CommandText("select * from tempresas where bdcodmatriz is not null");
            wCarregarFiliais = false;
        }
        wDaoGRCSPatronal->FApenasApurar = true;
        wDaoGRCSPatronal->FExecutandoPelaCentraldeImpostos = true;
        wDaoGRCSPatronal->FEmissaoPeloResumo = true;
        TFiltrosTelaImposto &filtro = wDaoGRCSPatronal->FFiltro;
        filtro.SetFwImposto(wCodImp);
        filtro.FReferenciaTela = ref;
        filtro.FTipoPeriodo = taAnual;
        filtro.FQtdQuotas = 1;
        // The companies go in twice, as a condition text and as a list of codes. Both come from
        // the same loop and have to name the same companies.
        filtro.SetWhereEmpresa("BDCODEMP in (" + wListaEmp + ")");
        filtro.FValueEditEmpresa.clear();
        filtro.FListaEmpresa = wListaEmpStr;
        // The month becomes its first day: 202403 gives 2024-03-01. fRef therefore has to hold the
        // year in four digits and the month in two.
        FDaoSelectEmp->Select_LoadDaoSelect("temp.BDCODEMP in (" + wListaEmp + ")",
                                            fRef.substr(0, 4) + "-" + fRef.substr(4, 2) + "-01");
        FDaoSelectImp->Select_LoadDaoSelect("imp.bdcodimp = " + std::to_string(wCodImp));
        wDaoGRCSPatronal->SetDaoSelect(FDaoSelectEmp);
        wDaoGRCSPatronal->FDaoSelectImposto = FDaoSelectImp;
        wDaoGRCSPatronal->setDadosGuiaAtual();
        wDaoGRCSPatronal->SetPerAtu(0);
        // The due date is asked for only after the filter, the selections and the current guide
        // are set. The payment date copies it, and both precede the run.
        filtro.FDataVencimento = wDaoGRCSPatronal->GetVencimento(false, false);
        filtro.FDataPGTO = filtro.FDataVencimento;
        wDaoGRCSPatronal->pExecutaProcesso();
        // A borrowed pointer: the manager owns the result, so it is valid only while
        // wDaoGRCSPatronal exists.
        TSQLMGR *guias = wDaoGRCSPatronal->FDadosImpostos.get();
        for (guias->First(); !guias->Eof(); guias->Next()) {
            int wEmpAux = guias->FieldByName("BDCODEMP").AsInteger();
            // A guide of a branch is booked to its head office. SearchKey leaves the branch list
            // on the matching row, from which the next line reads the code.
            if (FPuxaFiliais && wDaoFiliais->SearchKey("BDCODEMP", {Variant(wEmpAux)}))
                wEmpAux = wDaoFiliais->FieldByName("BDCODMATRIZ").AsInteger();
            SomaResumoImposto(wEmpAux, TTipoDadoResumoImp::ttdriBDGRCSPATRONAL,
                              guias->FieldByName("BDTOTAL").AsCurrency());
        }
    };
    for (wDaoLista->First(); !wDaoLista->Eof(); wDaoLista->Next()) {
        const int imp = wDaoLista->FieldByName("BDCODIMP").AsInteger();
        // Closes the previous tax before the new one is gathered. With tax 5 for companies 1 and 2
        // and then tax 9 for company 1, the first run gets "1,2" and the last one "1".
        if (wCodImp != 0 && imp != wCodImp) {
            CalculaImp();
            wListaEmp.clear();
            wCodImp = 0;
            wListaEmpStr.clear();
        }
        // The validity includes both end months, and an end of 0 means that it has none.
        const int fim = wDaoLista->FieldByName("bdreffimimp").AsInteger();
        if (wDaoLista->FieldByName("bdrefemp").AsInteger() > ref || (fim != 0 && fim < ref) ||
            !VerificaReferenciaInicio())
            continue;
        // Set only for an accepted row, so a tax whose companies were all skipped leaves 0 here
        // and causes no run.
        wCodImp = imp;
        const std::string wEmp = wDaoLista->FieldByName("BDCODEMP").AsString();
        wListaEmp += (wListaEmp.empty() ? "" : ",") + wEmp;
        wListaEmpStr.push_back(wEmp);
    }
    // The last tax is followed by no change of code, so it is computed here. With nothing
    // gathered, the guide manager is not started.
    if (!wListaEmp.empty() && wCodImp != 0)
        CalculaImp();
}

} // namespace folha
