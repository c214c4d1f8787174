// "Consulta de bases" in the browser: the IRRF heading of demo employee 8's 01/2026 opens the modal over
// the individual calculation screen, its tabs show the lists, Ctrl+Shift+G (customisation 50) offers
// BASES.txt, which downloads; closed, the owner answers commands again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { sessaoDoNavegador, pastaDeImagens } from './servidor.js';

const sessao = await sessaoDoNavegador({ extras: ['--personalizacao', '50'] });
const { motivo } = sessao;

test('the IRRF heading opens the modal consultation, BASES.txt downloads, and the owner answers after it closes',
  { skip: motivo || false, timeout: 120000 }, async () => {
    const base = `http://127.0.0.1:${sessao.servidor.pronto.porta}`;
    await sessao.pagina.goto(`${base}/calculo-individual.html?colaborador=8&referencia=202601`);
    await sessao.pagina.waitForFunction(() => document.querySelectorAll('folha-grade [data-chave]').length > 0);
    const dono = new URL(sessao.pagina.url()).searchParams.get('tela');
    await sessao.pagina.locator('[data-controle="pnDescIR"]').click();
    const dialogo = sessao.pagina.locator('dialog.filha[open]');
    await dialogo.waitFor();
    const filha = await dialogo.getAttribute('data-tela');
    // The owner is disabled and refuses commands while the child is open.
    const snapDono = await sessao.pagina.evaluate(async (t) => (await fetch(`/api/telas/${t}`)).json(), dono);
    assert.equal(snapDono.habilitada, false);
    assert.deepEqual(snapDono.filhas, [filha]);
    const recusa = await sessao.pagina.evaluate(async ([t, v]) => (await fetch(`/api/telas/${t}/c/spRecalcularFolha/clicar`,
      { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ versao: v, args: {} }) })).status,
    [dono, snapDono.versao]);
    assert.equal(recusa, 409);

    const quadro = sessao.pagina.frameLocator('dialog.filha iframe');
    await quadro.locator('[data-controle="lvIRRF"] .celula').first().waitFor();
    const snap = await sessao.pagina.evaluate(async (t) => (await fetch(`/api/telas/${t}`)).json(), filha);
    assert.equal(snap.titulo, 'Consulta de bases');
    assert.equal(snap.controles.pgcBases.ativa, 'tsIRRF');
    const textos = await quadro.locator('[data-controle="lvIRRF"] .celula').allTextContents();
    assert.ok(textos.includes('Desconto simplificado'), textos.join('|'));
    assert.deepEqual(textos.slice(3, 3 + snap.controles.lvIRRF.linhas[0].celulas.length),
      snap.controles.lvIRRF.linhas[0].celulas.map((c) => c.texto));
    const abas = await quadro.locator('[data-abas="pgcBases"] button').allTextContents();
    assert.ok(abas.includes('INSS detalhado') && !abas.includes('IRRF RRA'), abas.join('|'));
    await quadro.getByRole('tab', { name: 'INSS detalhado' }).click();
    await quadro.locator('[data-controle="lvINSSDetNormal"] .celula').first().waitFor();
    assert.ok((await quadro.locator('[data-controle="lvINSSDetNormal"]').textContent()).includes('Faixa 1'));

    await quadro.locator('main').click();
    await sessao.pagina.keyboard.press('Control+Shift+G');
    const link = quadro.locator('[data-exportacao]');
    await link.waitFor({ state: 'visible' });
    const [download] = await Promise.all([sessao.pagina.waitForEvent('download'), link.click()]);
    assert.equal(download.suggestedFilename(), 'BASES.txt');
    const arquivo = fs.readFileSync(await download.path(), 'utf8');
    assert.ok(arquivo.startsWith('INSS\r\n'), arquivo.slice(0, 40));
    assert.ok(arquivo.includes('\r\nIRRF\r\n'));
    fs.mkdirSync(pastaDeImagens, { recursive: true });
    await sessao.pagina.screenshot({ path: path.join(pastaDeImagens, 'consulta-bases.png'), fullPage: true });

    await dialogo.getByRole('button', { name: 'Fechar' }).click();
    await sessao.pagina.waitForFunction(() => !document.querySelector('dialog.filha'));
    await sessao.pagina.waitForFunction(async (t) => (await (await fetch(`/api/telas/${t}`)).json()).habilitada, dono);
    const depois = await sessao.pagina.evaluate(async (t) => (await fetch(`/api/telas/${t}`)).json(), dono);
    assert.deepEqual(depois.filhas, []);
    const gone = await sessao.pagina.evaluate(async (t) => (await fetch(`/api/telas/${t}`)).status, filha);
    assert.equal(gone, 404);
    const ok = await sessao.pagina.evaluate(async ([t, v]) => (await fetch(`/api/telas/${t}/c/spRecalcularFolha/clicar`,
      { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ versao: v, args: {} }) })).status,
    [dono, depois.versao]);
    assert.equal(ok, 200);
  });
