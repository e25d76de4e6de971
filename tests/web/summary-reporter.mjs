// Ends the run with the plain line CI reads: "N passed, N failed".
export default class SummaryReporter {
  onBegin(config, suite) {
    this.suite = suite;
  }

  onEnd() {
    let passed = 0;
    let failed = 0;
    let skipped = 0;
    for (const test of this.suite.allTests()) {
      const outcome = test.outcome();
      if (outcome === 'expected' || outcome === 'flaky')
        ++passed;
      else if (outcome === 'skipped')
        ++skipped;
      else
        ++failed;
    }
    console.log(`${passed} passed, ${failed} failed` + (skipped ? `, ${skipped} skipped` : ''));
  }

  printsToStdio() {
    return true;
  }
}
